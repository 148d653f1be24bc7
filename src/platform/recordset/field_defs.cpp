/*
 * Builds field definitions for the three kinds. Each factory gets the common part from one helper,
 * then adds what its kind needs: size and fixed flag for text, a display format for numbers and
 * dates.
 */
#include "platform/recordset/recordset.h"

namespace plat {

namespace {
FieldDef Make(std::string name, FieldKind kind, std::string label, bool visible) {
  FieldDef d;
  // Must run before name is moved from on the next line; an empty label falls back to the name.
  d.label = label.empty() ? name : std::move(label);
  d.name = std::move(name);
  d.kind = kind;
  d.visible = visible;
  return d;
}
}  // namespace

FieldDef StringField(std::string name, int size, std::string label, bool visible, bool fixed) {
  FieldDef d = Make(std::move(name), FieldKind::String, std::move(label), visible);
  d.size = size;
  d.fixed = fixed;
  return d;
}

FieldDef FloatField(std::string name, std::string label, bool visible, std::string displayFormat) {
  FieldDef d = Make(std::move(name), FieldKind::Float, std::move(label), visible);
  d.displayFormat = std::move(displayFormat);
  return d;
}

FieldDef DateField(std::string name, std::string label, bool visible, std::string displayFormat) {
  FieldDef d = Make(std::move(name), FieldKind::DateTime, std::move(label), visible);
  d.displayFormat = std::move(displayFormat);
  return d;
}

}  // namespace plat
