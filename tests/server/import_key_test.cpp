// The key of an import request is stored with its return: the same request must give the
// same key across versions of the server, and only what is imported may change it.
#include <functional>

#include <gtest/gtest.h>

#include "server/service/import_key.h"
#include "server/service/packet.h"

namespace {

using srv::FieldOf;
using srv::Packet;

// Row 0 fills all six fields, row 1 is refused and row 2 is accepted but names no payable, so one
// packet holds a row that counts for the key and two that do not. Cells left unset stay null, as
// row 2's amount and date do.
Packet Working() {
  Packet p({FieldOf("CDLINHA", "string", 10), FieldOf("VRPAGO", "float"), FieldOf("DTPAGAMENTO", "datetime"),
            FieldOf("BOLETO", "string", 10), FieldOf("SITUACAO", "string", 2), FieldOf("OCORRENCIA", "string", 100)});
  for (int i = 0; i < 3; ++i) p.AddRow();
  p.SetStr(0, "CDLINHA", "0000000002");
  p.Set(0, "VRPAGO", 123.45);
  p.Set(0, "DTPAGAMENTO", 45100.0);
  p.SetStr(0, "BOLETO", "BOLETO");
  p.SetStr(0, "SITUACAO", "S");
  p.SetStr(0, "OCORRENCIA", "BW");  // accepted, every kind of cell
  p.SetStr(1, "CDLINHA", "0000000003");
  p.SetStr(1, "BOLETO", "BOLETO");
  p.SetStr(1, "SITUACAO", "N");  // refused: not imported
  p.SetStr(2, "CDLINHA", "0000000004");
  p.SetStr(2, "SITUACAO", "S");  // no payable
  return p;
}

std::string KeyOf(const Packet& p) { return srv::ImportKey("01", "237", "abc", p); }

TEST(ImportKey, StaysWhatEarlierServersStored) {
  // The literal is pinned to the cells Working() builds, so changing either them or the key's
  // computation breaks it. A key computed differently would not match the ones already stored, and
  // a repeated request would go unrecognised.
  EXPECT_EQ(KeyOf(Working()), "9b012c5e0f39eb88cb6e5402e444899f2a6a11bdead6af218f7b77bc15f144ae");
}

TEST(ImportKey, ChangesWithWhatIsImportedOnly) {
  const std::string base = KeyOf(Working());
  struct Case {
    const char* what;
    std::function<void(Packet&)> change;
    bool changes;
  };
  // The moved text keeps the total at 12 characters, split 9 and 3 instead of 10 and 2, so cell
  // boundaries must count. Filling row 2's payable turns an ignored row into an imported one.
  const Case cases[] = {
      {"an accepted row's amount", [](Packet& p) { p.Set(0, "VRPAGO", 123.46); }, true},
      {"an accepted row's text", [](Packet& p) { p.SetStr(0, "OCORRENCIA", "BX"); }, true},
      {"an accepted row's null filled", [](Packet& p) { p.SetStr(2, "BOLETO", "BOLETO"); }, true},
      {"a text moved between cells", [](Packet& p) { p.SetStr(0, "OCORRENCIA", "BWB"); p.SetStr(0, "CDLINHA", "000000000"); }, true},
      {"a refused row", [](Packet& p) { p.SetStr(1, "CDLINHA", "0000000009"); }, false},
      {"a row without a payable", [](Packet& p) { p.SetStr(2, "CDLINHA", "0000000009"); }, false},
  };
  for (const auto& c : cases) {
    // A fresh packet per case: an earlier change to an accepted row would make the cases that
    // expect the same key fail.
    Packet p = Working();
    c.change(p);
    EXPECT_EQ(KeyOf(p) != base, c.changes) << c.what;
  }
  EXPECT_NE(srv::ImportKey("02", "237", "abc", Working()), base);
  EXPECT_NE(srv::ImportKey("01", "237", "abd", Working()), base);
}

}  // namespace
