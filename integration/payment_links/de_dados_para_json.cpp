/*
 * Builds and frees five global lists that pair keys with field names and JSON types. Constant
 * tables supply the rows of four of them, and the print type list gets its one row in the builder.
 * The boleto and print type lists are keyed by dataset column, the other three by API field.
 * Building first frees whatever exists, so the globals go from null to built and back to null, and
 * a pointer taken from a list is good only until the next build or free.
 */
#include "integration/payment_links/de_dados_para_json.hpp"

namespace links_pagamento {

// The five variables own their lists through raw pointers. They are null before the first build
// and after each free, so a reader must test for null.
TListaDeDadosParaJSON* ListaCamposBoleto = nullptr;
TListaDeDadosParaJSON* ListaTipoImpressao = nullptr;
TListaDeDadosParaJSON* ListaCedente = nullptr;
TListaDeDadosParaJSON* ListaConta = nullptr;
TListaDeDadosParaJSON* ListaConvenio = nullptr;

// Linear search that compares bytes, so case matters. Keys may repeat and the first match wins: in
// the built boleto list "VALOR" gives 22, while an empty key gives 25, the first of the many rows
// without a column.
int TListaDeDadosParaJSON::IndexOf(const std::string& chave) const {
    for (std::size_t i = 0; i < itens_.size(); ++i)
        if (itens_[i].first == chave) return static_cast<int>(i);
    return -1;
}

// Resets the owned pointers but keeps the items, so Count and Strings still answer as before while
// Objects returns null for each index.
void TListaDeDadosParaJSON::LiberaEntradas() noexcept {
    for (auto& item : itens_) item.second.reset();
}

namespace {

using T = TJSONTipoCampo;

// Source row of the boleto list. An empty coluna means no dataset column supplies the field; the
// row is still added, under an empty key.
struct CampoBoleto {
    const char* coluna;
    const char* campoApi;
};

// Row order becomes the list's index order. Columns with a name are unique here, which lets
// IndexOf find them; rows with an empty column can only be told apart by walking the list and
// reading NomeColunaAPI.
constexpr CampoBoleto kCamposBoleto[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
    {"EMAIL_FINANCEIRO", "SacadoEmail"},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
    {"BAIRRO", "SacadoEnderecoBairro"},
    {"CEP", "SacadoEnderecoCep"},
    {"CIDADE", "SacadoEnderecoCidade"},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
    {"ENDERECO", "SacadoEnderecoLogradouro"},
    {"SacadoEnderecoPais", "SacadoEnderecoPais"},
    {"UF", "SacadoEnderecoUf"},
    {"NOME_CLIENTE", "SacadoNome"},
    {"SacadoTelefone", "SacadoTelefone"},
    {"SacadoCelular", "SacadoCelular"},
    {"DATA_EMISSAO", "TituloDataEmissao"},
    {"DATA_VENCIMENTO", "TituloDataVencimento"},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
    {"NUMERO_TITULO", "TituloNumeroDocumento"},
    {"VALOR", "TituloValor"},
    {"ACEITE_COBRANCA", "TituloAceite"},
    {"TituloDocEspecie", "TituloDocEspecie"},
    {"", "TituloCodDesconto"},
    {"DATA_DESCONTO", "TituloDataDesconto"},
    {"DESCONTO", "TituloValorDescontoTaxa"},
    {"", "TituloCodDesconto2"},
    {"", "TituloDataDesconto2"},
    {"", "TituloValorDescontoTaxa2"},
    {"", "TituloCodigoJuros"},
    {"", "TituloDataJuros"},
    {"", "TituloValorJuros"},
    {"TituloCodigoMulta", "TituloCodigoMulta"},
    {"TituloDataMulta", "TituloDataMulta"},
    {"MULTA", "TituloValorMultaTaxa"},
    {"TituloCodProtesto", "TituloCodProtesto"},
    {"DIAS_PROTESTO", "TituloPrazoProtesto"},
    {"", "TituloCodBaixaDevolucao"},
    {"", "TituloPrazoBaixa"},
    {"", "TituloSacadorAvalista"},
    {"", "TituloSacadorAvalistaEndereco"},
    {"", "TituloSacadorAvalistaCidade"},
    {"", "TituloSacadorAvalistaCEP"},
    {"", "TituloSacadorAvalistaUF"},
    {"", "TituloInscricaoSacadorAvalista"},
    {"", "TituloEmissaoBoleto"},
    {"", "TituloCategoria"},
    {"", "TituloPostagemBoleto"},
    {"", "TituloCodEmissaoBloqueto"},
    {"", "TituloOutrosAcrescimos"},
    {"", "TituloInformacoesAdicionais"},
    {"", "TituloInstrucoes"},
    {"", "TituloParcela"},
    {"", "TituloVariacaoCarteira"},
    {"", "TituloCodigoReferencia"},
    {"", "TituloTipoCobranca"},
};

// Source row of the three record lists. It has no column, because these lists use the API field
// itself as key.
struct CampoRegistro {
    const char* campoApi;
    TJSONTipoCampo tipo;
};

constexpr CampoRegistro kCamposCedente[] = {
    {"CedenteRazaoSocial", T::tpString},
    {"CedenteNomeFantasia", T::tpString},
    {"CedenteCPFCNPJ", T::tpString},
    {"CedenteEnderecoLogradouro", T::tpString},
    {"CedenteEnderecoNumero", T::tpString},
    {"CedenteEnderecoComplemento", T::tpString},
    {"CedenteEnderecoBairro", T::tpString},
    {"CedenteEnderecoCEP", T::tpString},
    {"CedenteEnderecoCidadeIBGE", T::tpString},
    {"CedenteTelefone", T::tpString},
    {"CedenteEmail", T::tpString},
};

// The two flags are tpBoolean; codes and account numbers stay tpString, a type that can hold
// leading zeros and letters.
constexpr CampoRegistro kCamposConta[] = {
    {"ContaCodigoBanco", T::tpString},        {"ContaAgencia", T::tpString},
    {"ContaAgenciaDV", T::tpString},          {"ContaNumero", T::tpString},
    {"ContaNumeroDV", T::tpString},           {"ContaTipo", T::tpString},
    {"ContaCodigoBeneficiario", T::tpString}, {"ContaCodigoEmpresa", T::tpString},
    {"ContaValidacaoAtiva", T::tpBoolean},    {"ContaImpressaoAtualizada", T::tpBoolean},
};

// The type is set row by row, since this record mixes text, flags and two integers. A new field
// needs only a new row here.
constexpr CampoRegistro kCamposConvenio[] = {
    {"ConvenioNumero", T::tpString},
    {"ConvenioDescricao", T::tpString},
    {"ConvenioCarteira", T::tpString},
    {"ConvenioEspecie", T::tpString},
    {"ConvenioPadraoCNAB", T::tpString},
    {"ConvenioReiniciarDiariamente", T::tpBoolean},
    {"ConvenioNumeroRemessa", T::tpString},
    {"ConvenioUtilizaVan", T::tpBoolean},
    {"Conta", T::tpInteger},
    {"ConvenioDensidaDeRemessa", T::tpInteger},
    {"ConvenioApiId", T::tpString},
    {"ConvenioApiKey", T::tpString},
    {"ConvenioApiSecret", T::tpString},
    {"ConvenioEstacao", T::tpString},
    {"ConvenioNossoNumeroBanco", T::tpBoolean},
};

// N is deduced from the array, so a table can grow without a count to update. The caller takes
// ownership of the returned list.
template <std::size_t N>
TListaDeDadosParaJSON* ListaDeRegistro(const CampoRegistro (&campos)[N]) {
    auto* lista = new TListaDeDadosParaJSON;
    // The field name goes in as the key and both names inside the entry stay empty, so readers
    // must take the name from Strings, not from NomeColunaAPI.
    for (const CampoRegistro& campo : campos)
        lista->AddObject(campo.campoApi, std::make_unique<TDeDadosParaJSON>("", "", campo.tipo));
    return lista;
}

// Takes the pointer by reference so that it can clear the global itself. A null variable is left
// alone, which makes repeated calls harmless.
void Libera(TListaDeDadosParaJSON*& variavel) noexcept {
    TListaDeDadosParaJSON* lista = variavel;
    // Cleared before the delete, so the global never points at a list that is being destroyed.
    variavel = nullptr;
    if (!lista) return;
    lista->LiberaEntradas();
    delete lista;
}

}  // namespace

void CriaListasDeDadosParaJSON() {
    // Without this, a second build would overwrite the five pointers and leak the lists they held.
    LiberaListasDeDadosParaJSON();
    ListaCamposBoleto = new TListaDeDadosParaJSON;
    for (const CampoBoleto& campo : kCamposBoleto) {
        // The std::string is needed to compare text; two const char pointers would compare
        // addresses. The match is on the whole name, so "TituloValor" becomes tpMoney while
        // "TituloValorDescontoTaxa" stays tpString.
        const TJSONTipoCampo tipo = std::string(campo.campoApi) == "TituloValor" ? T::tpMoney : T::tpString;
        ListaCamposBoleto->AddObject(campo.coluna,
                                     std::make_unique<TDeDadosParaJSON>(campo.coluna, campo.campoApi, tipo));
    }
    ListaTipoImpressao = new TListaDeDadosParaJSON;
    ListaTipoImpressao->AddObject(
        "TIPO_IMPRESSAO_PLUGBOLETO",
        std::make_unique<TDeDadosParaJSON>("TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger));
    ListaCedente = ListaDeRegistro(kCamposCedente);
    ListaConta = ListaDeRegistro(kCamposConta);
    ListaConvenio = ListaDeRegistro(kCamposConvenio);
}

void LiberaListasDeDadosParaJSON() noexcept {
    Libera(ListaCamposBoleto);
    Libera(ListaTipoImpressao);
    Libera(ListaCedente);
    Libera(ListaConta);
    Libera(ListaConvenio);
}

}  // namespace links_pagamento
