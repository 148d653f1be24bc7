#pragma once
#include "platform/controls/control.h"

namespace plat {

class TDataSource;

enum class NavButton { First, Prior, Next, Last };

// Record navigator: moves the cursor of its data source.
class TDBNavigator : public TControl {
 public:
  TDBNavigator(TWinControl* parent, std::string name, TDataSource* source = nullptr)
      : TControl(parent, std::move(name)), DataSource(source) {}
  TDataSource* DataSource;
  void BtnClick(NavButton button);
};

}  // namespace plat
