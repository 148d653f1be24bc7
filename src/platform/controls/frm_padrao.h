#pragma once
// TfrmPadrao: the browse-and-record form. A list page and a record page over dtsPadrao,
// a toolbar and menus for include, edit, delete, confirm, cancel, search and refresh, a
// navigator with the record's caption. Screens override the handlers and call these.
#include <string>

#include "platform/controls/btn_pesquisa.h"
#include "platform/controls/data_source.h"
#include "platform/controls/db_edits.h"
#include "platform/controls/form.h"
#include "platform/controls/grid.h"
#include "platform/controls/menu.h"
#include "platform/controls/navigator.h"
#include "platform/controls/pages.h"
#include "platform/messages.h"

namespace plat {

class TfrmPadrao : public TForm {
 public:
  explicit TfrmPadrao(std::string name);

  TMessages msgPadrao;
  TDataSource dtsPadrao{"dtsPadrao"};

  TPanel panBotoes{this, "panBotoes"};
  TSpeedButton sbtIncluir{&panBotoes, "sbtIncluir", "Incluir"};
  TSpeedButton sbtAlterar{&panBotoes, "sbtAlterar", "Alterar"};
  TSpeedButton sbtExcluir{&panBotoes, "sbtExcluir", "Excluir"};
  TSpeedButton sbtConfirmar{&panBotoes, "sbtConfirmar", "Confirmar"};
  TSpeedButton sbtCancelar{&panBotoes, "sbtCancelar", "Cancelar"};
  TSpeedButton sbtProcurar{&panBotoes, "sbtProcurar", "Procurar"};
  TSpeedButton sbtVerificar{&panBotoes, "sbtVerificar", "Atualizar"};
  TSpeedButton sbtSair{&panBotoes, "sbtSair", "Fechar"};

  TMenuItem mnuIncluir{this, "mnuIncluir", "&Incluir", {VK_INSERT, ShiftKey::Ctrl}};
  TMenuItem mnuAlterar{this, "mnuAlterar", "&Alterar"};
  TMenuItem mnuExcluir{this, "mnuExcluir", "&Excluir", {VK_DELETE, ShiftKey::Ctrl}};
  TMenuItem mnuConfirmar{this, "mnuConfirmar", "&Confirmar"};
  TMenuItem mnuCancelar{this, "mnuCancelar", "Ca&ncelar"};
  TMenuItem mnuFolhaDados{this, "mnuFolhaDados", "&Folha de Dados"};
  TMenuItem mnuFormulario{this, "mnuFormulario", "F&ormulário"};

  TPanel panNavegador{this, "panNavegador"};
  TDBNavigator dbnPadrao{&panNavegador, "dbnPadrao", &dtsPadrao};
  TDBText dbtNome{&panNavegador, "dbtNome", &dtsPadrao};

  TPageControl pgcPadrao{this, "pgcPadrao"};
  TTabSheet tshFolhaDados{&pgcPadrao, "tshFolhaDados", "Folha de Dados"};
  TTabSheet tshFormulario{&pgcPadrao, "tshFormulario", "Formulário"};
  TDBGrid dbgPadrao{&tshFolhaDados, "dbgPadrao", &dtsPadrao};

 protected:
  void FormCreate() override;
  void FormClose(CloseAction& action) override;

  virtual void sbtIncluirClick();
  virtual void sbtAlterarClick();
  virtual void sbtExcluirClick();
  virtual void sbtConfirmarClick();
  virtual void sbtCancelarClick();
  virtual void sbtProcurarClick();
  virtual void sbtVerificarClick() {}
  // Buttons and menu items follow the state of the data source.
  virtual void dtsPadraoStateChange();
  virtual void pgcPadraoChange();
  virtual void mnuFolhaDadosClick();
  virtual void mnuFormularioClick();
};

}  // namespace plat
