#pragma once
#include <functional>
#include <string>

#include "platform/controls/buttons.h"

namespace plat {

class TDataSource;

// Look-up button (TBtnPesquisa). Without an OnClick of its own a click runs the house
// look-up: OnBeforePesq (which reopens the query), the pick list over DataSource
// titled Title (EmptyError shown when there is no row), and OnAfterPesq with the data
// set on the chosen row. The focus then goes to Associate.
class TBtnPesquisa : public TSpeedButton {
 public:
  TBtnPesquisa(TWinControl* parent, std::string name, std::string title = {});
  std::string Title;
  std::string EmptyError;
  TDataSource* DataSource = nullptr;
  TControl* Associate = nullptr;
  std::function<void()> OnBeforePesq, OnAfterPesq;
  void Click() override;
};

}  // namespace plat
