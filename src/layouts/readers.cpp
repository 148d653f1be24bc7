/*
 * Enters the Bradesco reader in the import dispatch by name; the Cnab240 step registers nothing.
 */
#include "layouts/readers.h"

#include "import/reader_dispatch.h"
#include "layouts/fixed/bradesco.h"

namespace layouts {

void RegisterFixedWidthReaders() { Cli_pag00202::RegisterReader("Retorno_Bradesco", Cli_pag00204::Retorno_Bradesco); }

void RegisterCnab240Readers() {}

}  // namespace layouts
