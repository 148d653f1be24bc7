/*
 * Runs a query and hands over its rows one at a time, in cells that SOCI fills in place. The
 * constructor sizes the cells, binds the parameters, registers the cells in select-list order and
 * executes, which already fetches the first row. Next reports that row on its first call and
 * fetches on later ones; the accessors read the current row from the shared Cursor.
 */
#include "server/db/typed_query.h"

#include <stdexcept>

#include <soci/soci.h>

#include "server/db/binder.h"

namespace srv::db {

struct TypedQuery::Cursor {
  Binder binder;
  // Sized once: SOCI keeps their addresses, so they outlive the statement.
  std::vector<std::string> texts;
  std::vector<double> numbers;
  std::vector<soci::indicator> inds;
  std::vector<Kind> kinds;
  bool started = false, got = false;
  // Members are destroyed in reverse order, so the statement goes before the binder and cells it
  // points to.
  soci::statement st;

  explicit Cursor(soci::session& s) : st(s) {}
};

TypedQuery::TypedQuery(soci::session& s, const std::string& sql, const Params& params, const std::vector<Kind>& kinds)
    : cursor_(std::make_unique<Cursor>(s)) {
  Cursor& c = *cursor_;
  c.kinds = kinds;
  c.texts.resize(kinds.size());
  c.numbers.resize(kinds.size());
  c.inds.resize(kinds.size(), soci::i_null);
  c.binder.Bind(c.st, params);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == Kind::Text)
      c.st.exchange(soci::into(c.texts[i], c.inds[i]));
    else
      c.st.exchange(soci::into(c.numbers[i], c.inds[i]));
  }
  c.st.alloc();
  c.st.prepare(sql);
  c.st.define_and_bind();
  // Passing true fetches the first row here; got remembers whether there was one.
  c.got = c.st.execute(true);
}

// Defined here because the unique_ptr needs the complete Cursor to delete it.
TypedQuery::~TypedQuery() = default;

// After the last row got stays false, so further calls return false without another fetch.
bool TypedQuery::Next() {
  Cursor& c = *cursor_;
  if (!c.started)
    c.started = true;
  else if (c.got)
    c.got = c.st.fetch();
  return c.got;
}

bool TypedQuery::IsNull(std::size_t col) const { return cursor_->inds.at(col) == soci::i_null; }

std::string& TypedQuery::Text(std::size_t col) {
  // The at() also bounds col for the plain index below, since kinds and texts have the same
  // length.
  if (cursor_->kinds.at(col) != Kind::Text) throw std::logic_error("coluna numérica lida como texto");
  return cursor_->texts[col];
}

double TypedQuery::Number(std::size_t col) const {
  if (cursor_->kinds.at(col) != Kind::Number) throw std::logic_error("coluna de texto lida como número");
  return cursor_->numbers[col];
}

}  // namespace srv::db
