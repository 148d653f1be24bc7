#pragma once
// Field definitions of the packets the screens load: names, kinds, sizes and labels.
#include <vector>

#include "server/service/packet.h"

namespace srv::defs {

std::vector<PacketField> Retorno();        // cdsRetorno, the 27 columns of the working set
std::vector<PacketField> Ocorrencia();     // cdsOcorrencia
std::vector<PacketField> CnabPag();        // cdsCnabPag
std::vector<PacketField> BoletPagar();     // cdsBoletPagar
std::vector<PacketField> ErrCnabBolP();    // cdsErrCnabBolP
std::vector<PacketField> EmprBanc();       // cdsEmprBanc
std::vector<PacketField> GeralPag();       // cdsGeralPag
std::vector<PacketField> ChaveBoleto();
std::vector<PacketField> SemRetorno();     // payables no return answered    // cdsChaveBolCaixa, cdsBolBanrisul

}  // namespace srv::defs
