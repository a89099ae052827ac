#pragma once
// The library's diagnostic journal: one line per life-cycle event (objects
// created and freed, handle bound, session parameters, language, dialogs and
// forms shown by the console drivers). Off unless the environment names a
// file in DOVR_LIBRARY_JOURNAL ("-" for standard error) when the library
// loads. Values of a "PASSWORD" parameter never reach it.
#include <string>
#include <string_view>

namespace biblioteca {

// Opens the journal named by the environment; lines carry the library's name.
void IniciaDiario(std::string_view nome_biblioteca);
// Appends one line (nothing when the journal is off); line breaks inside it
// are written as \n and \r.
void Anota(std::string_view linha);
bool DiarioAtivo();
// The library name given to IniciaDiario ("" before).
const std::string& NomeBiblioteca();

// A parameter item fit for the journal: the whole value of "PASSWORD" is
// hidden, whatever it holds.
std::string ParametroParaDiario(std::string_view linha);

}  // namespace biblioteca
