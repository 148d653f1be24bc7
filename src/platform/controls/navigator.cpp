/*
 * Moves the record set's cursor in answer to the four navigation buttons.
 */
#include "platform/controls/navigator.h"

#include "platform/controls/data_source.h"

namespace plat {

void TDBNavigator::BtnClick(NavButton button) {
  RecordSet* set = DataSource ? DataSource->DataSet() : nullptr;
  // Moves are ignored outside Browse, so a record being inserted or edited is not left this way.
  if (!Enabled() || !set || !set->Active() || set->State() != DataSetState::Browse) return;
  switch (button) {
    case NavButton::First: set->First(); break;
    case NavButton::Prior: set->Prior(); break;
    case NavButton::Next: set->Next(); break;
    case NavButton::Last: set->Last(); break;
  }
}

}  // namespace plat
