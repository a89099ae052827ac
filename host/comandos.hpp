#pragma once
// What the stand-in host can ask of the libraries.
#include <string>
#include <vector>

#include "host/campos_digitados.hpp"
#include "host/configuracao.hpp"

namespace host {

// Opens the order list of Dovrantis (modal or not) and shuts the library down.
void AbrePedidos(const Configuracao& c, bool modal);
// The same with the stock and sales query of Dovrantis_2.
void AbreConsultaEstoque(const Configuracao& c, bool modal);
// Both libraries loaded at once, each bound by its own DBSync.
void CarregaAmbas(const Configuracao& c);
// Prints a certificate or guide layout for the given orders, with the
// fields typed into the form; writes the job as text, ESC/P, PDF and a PNG
// of the first page into pasta_saida. A guide export starts with the
// document kind "Guia de Trânsito", a typed AdrockRadioGroup1 chooses
// another. The document number is numero_documento, or the next of its kind
// when 0. The form's footers move right by deslocamento_coluna. Orders that
// do not exist or belong to two companies are refused before the library is
// bound. With visualizar the job is also shown in a window once it is
// written and the library is unloaded (--janelas).
void Imprime(const Configuracao& c, const std::string& exportacao, const std::vector<double>& pedidos,
             const std::string& pasta_saida, int numero_documento = 0, const CamposDigitados& campos = {},
             int deslocamento_coluna = 0, bool visualizar = false);

std::string CaminhoDovrantis(const Configuracao& c);
std::string CaminhoDovrantis2(const Configuracao& c);

}  // namespace host
