#pragma once
// Edits: plain, masked, data-aware, date and number.
#include <functional>
#include <string>
#include <string_view>

#include "platform/controls/control.h"
#include "platform/datetime.h"

namespace plat {

class TCustomEdit : public TControl {
 public:
  using TControl::TControl;
  bool IsFocusable() const override { return true; }

  const std::string& Text() const { return text_; }
  // Any change of the text, by the code or by typing, fires OnChange.
  void SetText(std::string_view text);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on);
  int MaxLength() const { return maxLength_; }  // characters; 0 = no limit
  void SetMaxLength(int n) { maxLength_ = n; }
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  void SetSel(int start, int length);

  std::function<void()> OnChange;

  // Typing: a character key replaces the selection (backspace deletes), when it fits.
  void DefaultKeyPress(char& key) override;
  // Pasted or composed text: each ASCII character goes through the form's key handlers
  // and this edit's rules as if typed; other characters go in where the edit takes them.
  void TypeIn(std::string_view text);
  // Whether this character may stand at character position pos (masks narrow it).
  virtual bool Accepts(char key, int pos) const;

 protected:
  virtual void TextChanged();

 private:
  std::string text_;
  bool readOnly_ = false;
  int maxLength_ = 0;
  int selStart_ = 0, selLength_ = 0;
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
};

// Edit mask "mask;save literals;blank", e.g. "99;0; ": 9 optional digit, 0 digit,
// L/l letter, A/a letter or digit, C/c any character. Literals are not saved in the text.
class TMaskEdit : public TCustomEdit {
 public:
  TMaskEdit(TWinControl* parent, std::string name, std::string editMask = {});
  const std::string& EditMask() const { return editMask_; }
  void SetEditMask(std::string mask);
  bool Accepts(char key, int pos) const override;

 private:
  std::string editMask_;
  std::string slots_;  // the mask characters that take input
};

// Date edit "dd/mm/aaaa" (eight digits typed without bars are read too).
class TDateEditPlus : public TCustomEdit {
 public:
  TDateEditPlus(TWinControl* parent, std::string name);
  // 0 when the field is empty or holds no valid date.
  TDateTime GetDate() const;
  void SetDate(TDateTime date);  // 0 empties the field
  bool IsEmpty() const;
  // A text that is not empty and not a date: the focus comes here and the error is shown
  // and ends the operation (MensErro).
  void CheckValidDate();
  // Empty, or a date.
  bool IsValidDate() const;
  bool Accepts(char key, int pos) const override;
  // Leaving the field writes a readable date back as dd/mm/aaaa.
  void DoExit() override;
};

// Number edit with fixed decimals and thousands separators: "1.234,56".
class TNumberEdit : public TCustomEdit {
 public:
  TNumberEdit(TWinControl* parent, std::string name, int decimals = 2);
  int Decimals() const { return decimals_; }
  // 0 for an empty or unreadable text.
  double GetNumber() const;
  void SetNumber(double value);
  // Empty, or a number.
  bool IsValidNumber() const;
  // A text that is not empty and not a number: the focus comes here and the error is
  // shown and ends the operation (MensErro), as for a bad date.
  void CheckValidNumber();
  bool Accepts(char key, int pos) const override;
  // Leaving the field checks it and writes the number back in its display form.
  void DoExit() override;

 private:
  int decimals_;
};

// "1.234,56": the amount with thousands separators and the decimals given.
std::string FormatNumberBr(double value, int decimals = 2);
// Reads "1.234,56", "1234,56" or "1234.56"; false when the text is not a number.
bool ParseNumberBr(std::string_view text, double& value);

}  // namespace plat
