#pragma once
// The house library's look-up calls: the list picker, the search dialog and the one-row
// look-up, built on the FormUi service.
#include <string>
#include <vector>

#include "platform/controls/form_ui.h"

namespace plat {

class TDataSource;

// PesquisaLista: title is "list title|empty-list message". The operator checks rows of
// the source; list gets their key fields (see JoinPickList) and true comes back. An
// empty source shows the empty-list message and opens nothing; a cancel leaves list as
// it was. singleChoice limits the choice to one row.
bool PesquisaLista(TDataSource& source, const std::string& keyField, const std::string& title,
                   bool singleChoice, std::string& list);
// The list texts PesquisaLista writes: the keys without outer blanks, joined by ",".
std::string JoinPickList(const std::vector<std::string>& keys);
std::vector<std::string> SplitPickList(const std::string& list);

// Procura: the operator names a column and the start of a text; the set goes to the
// first visible row whose display text starts so (case-insensitive). False when the
// operator cancelled or nothing matched (then the operator is told so).
bool Procura(RecordSet& set);

// The look-up of TBtnPesquisa: one row picked from the set, the cursor left on it. An
// empty set shows emptyError with MensErro (which ends the operation).
bool PesquisaRegistro(RecordSet& set, const std::string& title, const std::string& emptyError);

// Columns for lists over a set: every visible field, floats on the right.
std::vector<TColumn> ListColumns(RecordSet& set);

}  // namespace plat
