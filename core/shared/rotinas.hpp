#pragma once
// Small text, date and number routines. The character-printer layouts build
// every printed line with them, so widths count characters, not bytes.
#include "platform/rtl/datetime.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace Rotinas {

// Parts of a date-time, in this order.
struct TDataHora {
    std::uint16_t Ano, Mes, Dia, Hora, Minuto, Segundo, Milissegundo;
};

std::string SomenteDigitos(std::string_view Texto);
// Only the blank character counts; tabs stay.
std::string TiraEspacosEsquerda(std::string_view Texto);
std::string TiraEspacosDireita(std::string_view Texto);
std::string TiraEspacos(std::string_view Texto);
// The padding counts the text as given, blanks included, and the text is then
// trimmed: " 12 " in 6 gives two blanks and "12". Never cuts.
std::string AlinhaDireita(std::string_view Texto, int Largura);
std::string ReplicaCaractere(char Caractere, int Quantidade);
std::string ReplicaTexto(std::string_view Texto, int Quantidade);
// Defined for 1..12; other values give an empty text.
std::string NomeMes(int Mes);
void DecodificaDataHora(TDataHora& Partes, rtl::TDateTime DataHora);
std::string JustificaTexto(std::string_view Texto, int Largura);
// Ties go to the even neighbour, on the product taken in extended precision.
double ArredondaDecimais(std::uint8_t Casas, double Valor);
rtl::TDateTime PrimeiroDiaMes(rtl::TDateTime Data);

}  // namespace Rotinas
