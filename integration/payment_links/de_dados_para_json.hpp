#pragma once
// The map of the ERP's dataset columns to the field names of a REST API for
// boletos (bank payment documents): one boleto's fields, its print type, and
// the issuer's beneficiary, account and agreement records. The five lists are
// built when the library loads and freed when it unloads; nothing reads them
// yet.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace links_pagamento {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSON)
        : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
          FNomeColunaAPI(std::move(ANomeColunaAPI)),
          FTipoDoCampoJSON(ATipoDoCampoJSON) {}

    const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(std::string valor) { FNomeColunaDataSet = std::move(valor); }
    const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(std::string valor) { FNomeColunaAPI = std::move(valor); }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo valor) { FTipoDoCampoJSON = valor; }

private:
    std::string FNomeColunaDataSet;  // empty when no column supplies the value
    std::string FNomeColunaAPI;      // empty where the list's key is the API field
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A string list whose items each carry an entry it owns.
class TListaDeDadosParaJSON {
public:
    void AddObject(std::string chave, std::unique_ptr<TDeDadosParaJSON> entrada) {
        itens_.emplace_back(std::move(chave), std::move(entrada));
    }
    std::size_t Count() const { return itens_.size(); }
    const std::string& Strings(std::size_t indice) const { return itens_.at(indice).first; }
    TDeDadosParaJSON* Objects(std::size_t indice) const { return itens_.at(indice).second.get(); }
    // First item with that key (case as written), or -1.
    int IndexOf(const std::string& chave) const;
    // Frees every entry, leaving the keys.
    void LiberaEntradas() noexcept;

private:
    std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> itens_;
};

// Boleto fields by source column (empty key where no column supplies one).
extern TListaDeDadosParaJSON* ListaCamposBoleto;
// The print type by source column.
extern TListaDeDadosParaJSON* ListaTipoImpressao;
// Beneficiary, account and agreement records by API field.
extern TListaDeDadosParaJSON* ListaCedente;
extern TListaDeDadosParaJSON* ListaConta;
extern TListaDeDadosParaJSON* ListaConvenio;

// Builds the five lists, in that order (at load).
void CriaListasDeDadosParaJSON();
// Frees each list's entries, then the list, and clears its variable (at
// unload). Safe to call when they were never built.
void LiberaListasDeDadosParaJSON() noexcept;

}  // namespace links_pagamento
