#pragma once
// Look-ups of the browser and the filter on the host's database: a query run and its rows
// copied into a record set, so the pickers and the data-aware controls can show them.
#include <string>
#include <vector>

#include "platform/query/adoib_query.h"
#include "platform/recordset/recordset.h"

namespace browser {

// The query is bound to the host's connection, run, and its rows replace those of set
// (fields as given, in that order, read by name from the query).
void OpenInto(plat::TADOIBQuery& query, plat::RecordSet& set, const std::vector<plat::FieldDef>& fields);
// Binds the query to the host's connection (dtmDBGeral) before it is opened.
void Connect(plat::TADOIBQuery& query);

// PictPess of the house library: the edit mask of a registration number by person type
// ("F" natural person, anything else a company).
std::string PictPess(const std::string& kind);
// The digits of text laid into the mask's slots ("99.999.999/9999-99;0;_"); a text with
// another number of digits than the mask has slots comes back as it was.
std::string FormatMaskText(const std::string& mask, const std::string& text);

}  // namespace browser
