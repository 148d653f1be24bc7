/*
 * Runs a look-up button's click: an OnClick handler replaces the built-in search, and a pick list
 * that returns false ends the click before OnAfterPesq and the focus move.
 */
#include "platform/controls/btn_pesquisa.h"

#include "platform/controls/data_source.h"
#include "platform/controls/lookups.h"

namespace plat {

TBtnPesquisa::TBtnPesquisa(TWinControl* parent, std::string name, std::string title)
    : TSpeedButton(parent, std::move(name)), Title(std::move(title)) {}

void TBtnPesquisa::Click() {
  if (!Enabled()) return;
  if (OnClick) {
    OnClick();
    return;
  }
  if (OnBeforePesq) OnBeforePesq();
  // Read after OnBeforePesq, so a set that the handler puts in place is the one searched.
  RecordSet* set = DataSource ? DataSource->DataSet() : nullptr;
  if (!set) return;
  if (!PesquisaRegistro(*set, Title, EmptyError)) return;
  if (OnAfterPesq) OnAfterPesq();
  if (Associate) Associate->SetFocus();
}

}  // namespace plat
