#pragma once
// Data-aware edit and label: they show a field of their data source's current record.
#include <string>

#include "platform/controls/edits.h"

namespace plat {

class TDataSource;

// An edit showing a field of the current record of its data source; typing writes it
// (the set goes into edit state first, as the data link does).
class TDBEdit : public TCustomEdit {
 public:
  TDBEdit(TWinControl* parent, std::string name, TDataSource* source = nullptr, std::string field = {});
  ~TDBEdit() override;
  void SetDataSource(TDataSource* source);
  TDataSource* DataSource() const { return source_; }
  const std::string& DataField() const { return field_; }
  void SetDataField(std::string field);
  // Reads the field into the text again.
  void Refresh();

 protected:
  void TextChanged() override;

 private:
  TDataSource* source_ = nullptr;
  std::string field_;
  int token_ = 0;
  bool loading_ = false;
};

// Data-aware label (the navigator's record caption).
class TDBText : public TControl {
 public:
  TDBText(TWinControl* parent, std::string name, TDataSource* source = nullptr, std::string field = {});
  ~TDBText() override;
  void SetDataSource(TDataSource* source);
  void SetDataField(std::string field);
  void Refresh();

 private:
  TDataSource* source_ = nullptr;
  std::string field_;
  int token_ = 0;
};

}  // namespace plat
