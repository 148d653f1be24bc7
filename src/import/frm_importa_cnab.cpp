#include "import/frm_importa_cnab.h"

#include "import/import_messages.h"
#include "import/working_set.h"
#include "platform/text.h"

namespace Cli_pag00202 {

TfrmImportaCNAB::TfrmImportaCNAB() : msgPadrao(ImportaCNABMessages()) { CreateRecordSets(); }

void TfrmImportaCNAB::CreateRecordSets() {
  const auto create = [](plat::RecordSet& set, void (*define)(plat::RecordSet&)) {
    if (set.Active()) return;
    define(set);
    set.CreateDataSet();
  };
  create(cdsRetorno, DefineRetornoFields);
  create(cdsErro, DefineErroFields);
  create(cdsOcorrencia, DefineOcorrenciaFields);
  create(cdsMsg, DefineMsgFields);
}

void TfrmImportaCNAB::LoadMessageCopy() {
  cdsMsg.EmptyDataSet();
  for (const std::string& line : msgPadrao.Lines()) {
    cdsMsg.Append();
    cdsMsg.FieldByName("CDMESSAGE").SetAsString(plat::TMessages::KeyOf(line));
    cdsMsg.FieldByName("DSMESSAGE").SetAsString(plat::Left(plat::TMessages::TextOf(line), 200));
    cdsMsg.Post();
  }
}

}  // namespace Cli_pag00202
