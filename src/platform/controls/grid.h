#pragma once
// Grid over a data source. Cells show the fields' display texts (GetText hooks of the
// set); OnDrawColumnCell may colour a cell or move its text, as the screens' draw
// handlers do.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/control.h"

namespace plat {

class TDataSource;

enum class Alignment { Left, Right, Center };

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  constexpr bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb clGreen{0, 128, 0}, clRed{255, 0, 0}, clOlive{128, 128, 0}, clBlue{0, 0, 255};

struct TColumn {
  std::string fieldName{};
  std::string title{};          // the field's label when empty
  int width = 0;                // characters; 0 = from the field size
  Alignment alignment = Alignment::Left;
  Alignment titleAlignment = Alignment::Left;
  bool visible = true;
};

// How one cell is drawn. A draw handler changes what it needs; unset means the grid's own.
struct CellStyle {
  std::optional<Rgb> font;
  std::optional<Rgb> background;
  Alignment alignment = Alignment::Left;
  int offsetX = 2, offsetY = 2;  // pixels from the cell's edge to the text
};

class TDBGrid : public TControl {
 public:
  TDBGrid(TWinControl* parent, std::string name, TDataSource* source = nullptr);
  bool IsFocusable() const override { return true; }

  TDataSource* DataSource = nullptr;
  bool ReadOnly = false;
  bool RowSelect = false;
  // Columns as set; when none are set, one per visible field of the set.
  std::vector<TColumn> Columns;
  std::vector<TColumn> VisibleColumns() const;

  // (visible row, column, selected, style): the screen's DrawColumnCell.
  std::function<void(int row, const TColumn& column, bool selected, CellStyle& style)> OnDrawColumnCell;
  std::function<void()> OnDblClick;

  std::string CellText(int row, const TColumn& column) const;
  CellStyle CellStyleOf(int row, const TColumn& column, bool selected) const;
  // The operator picked a row: the set's cursor moves there (its scroll events follow).
  void SelectRow(int row);

  // Ctrl+Delete deletes the current row after a confirmation unless the grid is read-only.
  void DefaultKeyDown(int& key, Shift shift) override;
};

}  // namespace plat
