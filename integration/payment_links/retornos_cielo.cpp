/*
 * Turns the payment provider's JSON answers into changes of the order row and rows of its card
 * transaction history. A step that reads an answer parses it and pulls out the pairs it needs
 * first, so a malformed one raises ERetornoCielo before anything is written; the writes then run
 * inside ExecutaBloco. Status texts become codes in RetornaStatusTransacao, and the code selects
 * the letters stored on the order and in the history. Amounts arrive in cents and are divided by
 * 100 on their way into a history row.
 */
#include "integration/payment_links/retornos_cielo.hpp"

#include <charconv>
#include <cmath>
#include <optional>

#include "integration/payment_links/bloco_conexao.hpp"
#include "integration/payment_links/documentos_integracao.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/strutils.hpp"

namespace links_pagamento {

namespace {

// Validity given to a payment, or to a link whose answer names none: 360 hours.
constexpr double kVigenciaPadraoDias = 360.0 / 24.0;

// --- reading the answer -----------------------------------------------------

Json LeRetorno(const std::string& texto) {
    if (texto.empty()) throw ERetornoCielo(kRetornoVazio);
    // With false as the third argument the parser returns a discarded value instead of throwing,
    // so broken text surfaces as ERetornoCielo. Valid JSON that is not an object, such as [] or 5,
    // is refused by the same test.
    Json documento = Json::parse(texto, nullptr, false);
    if (documento.is_discarded() || !documento.is_object())
        throw ERetornoCielo("Retorno da API não é um documento JSON válido.");
    return documento;
}

// The returned reference points into objeto, so the document must outlive it; the steps keep
// theirs in a local. A pair that is present but null passes here, and the reader applied to it
// decides.
const Json& Par(const Json& objeto, const char* nome) {
    if (!objeto.is_object() || !objeto.contains(nome))
        throw ERetornoCielo(std::string("Par \"") + nome + "\" ausente no retorno da API.");
    return objeto.at(nome);
}

// Strings are taken without the quotes dump() would add, null becomes empty text, and a number
// such as 123 becomes "123", so an id is accepted in either form.
std::string Texto(const Json& valor) {
    if (valor.is_string()) return valor.get<std::string>();
    if (valor.is_null()) return {};
    return valor.dump();
}

std::string TextoOuVazio(const Json& objeto, const char* nome) {
    return objeto.is_object() && objeto.contains(nome) ? Texto(objeto.at(nome)) : std::string();
}

// A number written as a JSON number or as a text.
double Numero(const Json& valor, const char* nome) {
    if (valor.is_number()) return valor.get<double>();
    if (valor.is_string()) {
        // from_chars does not skip leading blanks, so they are trimmed first. It must also consume
        // the whole text: "1500" gives 1500, while "15,00" stops at the comma and ends in the
        // error below.
        const std::string texto = rtl::Trim(valor.get<std::string>());
        double resultado = 0;
        const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), resultado);
        if (erro == std::errc() && fim == texto.data() + texto.size() && !texto.empty()) return resultado;
    }
    throw ERetornoCielo(std::string("Par \"") + nome + "\" do retorno da API não é um número.");
}

long long Inteiro(const Json& valor, const char* nome) {
    const double numero = Numero(valor, nome);
    // The cast below would silently drop a fraction, so 2.5 raises, while 2, 2.0 and "2" give 2.
    if (numero != std::floor(numero))
        throw ERetornoCielo(std::string("Par \"") + nome + "\" do retorno da API não é um inteiro.");
    return static_cast<long long>(numero);
}

rtl::TDateTime Data(const Json& valor) { return LeDataIsoUtc(Texto(valor)); }

// --- writing on the caller's connection -------------------------------------

struct LinhaHistorico {
    // The steps fill this struct by position in braces, so reordering its fields means changing
    // each of them.
    const char* operacao;
    rtl::TDateTime data;
    rtl::TDateTime dataEvento;
    std::optional<rtl::TDateTime> vigencia;
    std::optional<double> valor;  // currency units
    int status;
    std::string bandeira;
    std::string codigoAutorizacao;
    std::string link;
};

// Inserts on each call without looking for an equal row, so processing the same answer twice
// leaves two rows. An unset validity or amount is stored as null, not as zero.
void InsereHistorico(data::TDatabase& conexao, double sequencialPedido, const LinhaHistorico& linha) {
    data::TQuery insere(conexao);
    insere.SQL.SetText(
        "INSERT INTO zavro_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido,"
        " operacao, data, data_evento, vigencia_autorizacao, valor, status, bandeira, codigo_autorizacao,"
        " link_preautorizacao)"
        " VALUES (nextval('zavro_ven.sq_historico_transacao_cartao'), :SEQUENCIAL_PEDIDO, :OPERACAO, :DATA,"
        " :DATA_EVENTO, :VIGENCIA_AUTORIZACAO, :VALOR, :STATUS, :BANDEIRA, :CODIGO_AUTORIZACAO,"
        " :LINK_PREAUTORIZACAO)");
    insere.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
    insere.ParamByName("OPERACAO").AsString(linha.operacao);
    insere.ParamByName("DATA").AsDateTime(linha.data);
    insere.ParamByName("DATA_EVENTO").AsDateTime(linha.dataEvento);
    if (linha.vigencia)
        insere.ParamByName("VIGENCIA_AUTORIZACAO").AsDateTime(*linha.vigencia);
    else
        insere.ParamByName("VIGENCIA_AUTORIZACAO").Clear();
    if (linha.valor)
        insere.ParamByName("VALOR").AsFloat(*linha.valor);
    else
        insere.ParamByName("VALOR").Clear();
    insere.ParamByName("STATUS").AsInteger(linha.status);
    insere.ParamByName("BANDEIRA").AsString(linha.bandeira);
    insere.ParamByName("CODIGO_AUTORIZACAO").AsString(linha.codigoAutorizacao);
    insere.ParamByName("LINK_PREAUTORIZACAO").AsString(linha.link);
    insere.ExecSQL();
}

void Executa(data::TDatabase& conexao, const char* sql, double sequencialPedido) {
    data::TQuery comando(conexao);
    comando.SQL.SetText(sql);
    comando.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
    comando.ExecSQL();
}

void AtualizaCartaoSituacao(data::TDatabase& conexao, double sequencialPedido, const char* situacao) {
    data::TQuery atualiza(conexao);
    atualiza.SQL.SetText(
        "UPDATE zavro_ven.pedido SET cartao_situacao = :CARTAO_SITUACAO WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO");
    atualiza.ParamByName("CARTAO_SITUACAO").AsString(situacao);
    atualiza.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
    atualiza.ExecSQL();
}

// Updates of an order that come from the provider, not from a user, run in
// the replication mode; the mode is left also when an update fails.
void NoModoReplicacao(data::TDatabase& conexao, const std::function<void()>& escreve) {
    data::TQuery modo(conexao);
    modo.SQL.SetText("SELECT zavro.pkg_rpl__enable_replication_mode()");
    modo.ExecSQL();
    try {
        escreve();
    } catch (...) {
        // A failure to leave the mode is swallowed here. The bare throw below runs once this inner
        // handler has ended, so it rethrows the error of the update.
        try {
            data::TQuery sai(conexao);
            sai.SQL.SetText("SELECT zavro.pkg_rpl__disable_replication_mode()");
            sai.ExecSQL();
        } catch (...) {
            // the update's own error is the one worth reporting
        }
        throw;
    }
    modo.SQL.SetText("SELECT zavro.pkg_rpl__disable_replication_mode()");
    modo.ExecSQL();
}

struct EfeitoDoStatus {
    const char* situacao;  // of the order ("" when not written)
    const char* cartaoSituacao;
    const char* operacao;  // of the history row
};

}  // namespace

// Upper-cases a to z byte by byte, then looks the text up. "paid" becomes "PAID" and gives 2; "não
// finalizado" keeps its small ã, becomes "NãO FINALIZADO", matches nothing and gives 0.
int RetornaStatusTransacao(std::string_view status) {
    std::string texto(status);
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    struct Par {
        const char* texto;
        int codigo;
    };
    // Inside this function Par names the local struct and hides the reading function of that name.
    // A new code also needs a case in the switches of the two payment steps, which otherwise
    // ignore it.
    static constexpr Par tabela[] = {{"PENDENTE", 1},       {"PENDING", 1},      {"PAGO", 2},       {"PAID", 2},
                                     {"NEGADO", 3},         {"DENIED", 3},       {"EXPIRADO", 4},   {"EXPIRED", 4},
                                     {"CANCELADO", 5},      {"CANCELED", 5},     {"ANULADO", 5},    {"VOIDED", 5},
                                     {"NÃO FINALIZADO", 6}, {"NOT FINISHED", 6}, {"AUTORIZADO", 7}, {"AUTHORIZED", 7},
                                     {"CHARGEBACK", 8}};
    for (const Par& par : tabela)
        if (texto == par.texto) return par.codigo;
    return 0;
}

void ProcessaRetornoLinkPagamento(data::TDatabase& conexao, double sequencialPedido, const std::string& retorno,
                                  char letra) {
    const rtl::TDateTime agora = rtl::Now();
    // Settled before any parsing, so a deletion accepts an empty answer, which LeRetorno would
    // refuse.
    if (letra == 'D') {
        ExecutaBloco(conexao, [&] {
            Executa(conexao,
                    "UPDATE zavro_ven.pedido SET id_link = NULL, url_link = NULL, cartao_situacao = 'C'"
                    " WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO",
                    sequencialPedido);
            InsereHistorico(conexao, sequencialPedido, {"C", agora, agora, std::nullopt, std::nullopt, 5, "", "", ""});
        });
        return;
    }
    const Json documento = LeRetorno(retorno);
    const std::string id = Texto(Par(documento, "id"));
    const std::string shortUrl = Texto(Par(documento, "shortUrl"));
    const double preco = Numero(Par(documento, "price"), "price");
    // The default of 360 / 24 = 15 days applies only when the pair is absent; one that is present
    // goes to the date reader whatever it holds.
    const rtl::TDateTime vigencia =
        documento.contains("expirationDate") ? Data(documento.at("expirationDate")) : agora + kVigenciaPadraoDias;
    ExecutaBloco(conexao, [&] {
        data::TQuery atualiza(conexao);
        atualiza.SQL.SetText(
            "UPDATE zavro_ven.pedido SET id_link = :ID_LINK, url_link = :URL_LINK, situacao = 'E',"
            " cartao_situacao = 'P' WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO");
        atualiza.ParamByName("ID_LINK").AsString(id);
        atualiza.ParamByName("URL_LINK").AsString(shortUrl);
        atualiza.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
        atualiza.ExecSQL();
        // The status is fixed at 1, the pending code, since this step reads no payment status. A
        // price of 1990 cents is stored as 19.90.
        InsereHistorico(conexao, sequencialPedido, {"A", agora, agora, vigencia, preco / 100, 1, "", "", shortUrl});
        Executa(conexao, "SELECT zavro_ven.pkg_pedido__inserir_notificacao_link_pgto(:SEQUENCIAL_PEDIDO)",
                sequencialPedido);
    });
}

void ProcessaRetornoPagamentoIDLink(data::TDatabase& conexao, double sequencialPedido, const std::string& retorno) {
    const Json documento = LeRetorno(retorno);
    const Json& pedidos = Par(documento, "orders");
    if (!pedidos.is_array()) throw ERetornoCielo("Par \"orders\" do retorno da API não é uma lista.");
    // An empty list is a normal answer with no payment to record; a missing one raises.
    if (pedidos.empty()) return;
    // Only the first order counts. All its pairs are read before the status is judged, so a
    // missing price raises even when the status would lead to no write.
    const Json& primeiro = pedidos.front();
    const std::string orderNumber = Texto(Par(primeiro, "orderNumber"));
    const Json& pagamento = Par(primeiro, "payment");
    const rtl::TDateTime evento = Data(Par(pagamento, "createdDate"));
    const int codigo = RetornaStatusTransacao(Texto(Par(pagamento, "status")));
    const double preco = Numero(Par(pagamento, "price"), "price");

    EfeitoDoStatus efeito{};
    // Denied (3) and expired, cancelled or charged back (4, 5, 8) all set the order to "C" and
    // differ only in the card state, "R" against "C". Paid and authorised (2, 7) count alike.
    // Codes 0, 1 and 6 leave before any write.
    switch (codigo) {
    case 3:
        efeito = {"C", "R", "C"};
        break;
    case 4:
    case 5:
    case 8:
        efeito = {"C", "C", "C"};
        break;
    case 2:
    case 7:
        efeito = {"A", "A", "P"};
        break;
    default:
        return;
    }
    const rtl::TDateTime agora = rtl::Now();
    ExecutaBloco(conexao, [&] {
        NoModoReplicacao(conexao, [&] {
            data::TQuery atualiza(conexao);
            // An empty order number keeps the one the order holds.
            atualiza.SQL.SetText(
                "UPDATE zavro_ven.pedido SET order_number_link = COALESCE(:ORDER_NUMBER_LINK, order_number_link),"
                " situacao = :SITUACAO, cartao_situacao = :CARTAO_SITUACAO, data_alteracao = :DATA_ALTERACAO"
                " WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO");
            atualiza.ParamByName("ORDER_NUMBER_LINK").AsString(orderNumber);
            atualiza.ParamByName("SITUACAO").AsString(efeito.situacao);
            atualiza.ParamByName("CARTAO_SITUACAO").AsString(efeito.cartaoSituacao);
            atualiza.ParamByName("DATA_ALTERACAO").AsDateTime(agora);
            atualiza.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
            atualiza.ExecSQL();
            // dataEvento is the provider's time, data the time of this run, and the validity
            // counts from this run, whichever status got here. codigo keeps the exact status, such
            // as 4 or 5, which the letters merge.
            InsereHistorico(
                conexao, sequencialPedido,
                {efeito.operacao, agora, evento, agora + kVigenciaPadraoDias, preco / 100, codigo, "", "", ""});
        });
    });
}

void ProcessaRetornoPagamentoOrderNumber(data::TDatabase& conexao, double sequencialPedido,
                                         const std::string& retorno) {
    const Json documento = LeRetorno(retorno);
    const Json& itens = Par(Par(documento, "cart"), "items");
    if (!itens.is_array() || itens.empty()) throw ERetornoCielo("Par \"unitPrice\" ausente no retorno da API.");
    // Only the first item is priced. An item without unitPrice counts as 0, while an empty list
    // has already raised.
    const double precoUnitario = itens.front().is_object() && itens.front().contains("unitPrice")
                                     ? Numero(itens.front().at("unitPrice"), "unitPrice")
                                     : 0;
    const Json& pagamento = Par(documento, "payment");
    const rtl::TDateTime evento = Data(Par(pagamento, "createdDate"));
    // Counted from the end of the payment, not from now as in the link's payment step: finished on
    // day 10, valid until day 25.
    const rtl::TDateTime vigencia = Data(Par(pagamento, "finishedDate")) + kVigenciaPadraoDias;
    const int codigo = RetornaStatusTransacao(Texto(Par(pagamento, "status")));
    const std::string autorizacao = TextoOuVazio(pagamento, "authorizationCode");
    const std::string bandeira = TextoOuVazio(pagamento, "brand");

    EfeitoDoStatus efeito{};
    // The groups are those of ProcessaRetornoPagamentoIDLink, but situacao stays empty because the
    // update below does not touch it, and a paid or authorised payment gets the history letter "F"
    // instead of "P".
    switch (codigo) {
    case 3:
        efeito = {"", "R", "C"};
        break;
    case 4:
    case 5:
    case 8:
        efeito = {"", "C", "C"};
        break;
    case 2:
    case 7:
        efeito = {"", "A", "F"};
        break;
    default:
        return;
    }
    const rtl::TDateTime agora = rtl::Now();
    ExecutaBloco(conexao, [&] {
        data::TQuery atualiza(conexao);
        // The last condition spares the order a write when it already holds this card state. The
        // history row below is inserted either way.
        atualiza.SQL.SetText(
            "UPDATE zavro_ven.pedido SET cartao_situacao = :CARTAO_SITUACAO"
            " WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO AND cartao_situacao <> :CARTAO_SITUACAO");
        atualiza.ParamByName("CARTAO_SITUACAO").AsString(efeito.cartaoSituacao);
        atualiza.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
        atualiza.ExecSQL();
        InsereHistorico(
            conexao, sequencialPedido,
            {efeito.operacao, agora, evento, vigencia, precoUnitario / 100, codigo, bandeira, autorizacao, ""});
    });
}

void ProcessaRetornoTransacao(data::TDatabase& conexao, double sequencialPedido, const std::string& retorno, char letra,
                              const std::string& valorTotalNota) {
    const Json documento = LeRetorno(retorno);
    const long long status = Inteiro(Par(documento, "status"), "status");
    const bool captura = letra == 'U';
    // Only a capture is judged by its status. 2 and 7 leave motivo null and go on, as do numbers
    // outside 1 to 8, which the range test further down turns away without a write.
    if (captura) {
        const char* motivo = nullptr;
        switch (status) {
        case 1:
        case 6:
            motivo = "Transação em processamento";
            break;
        case 3:
            motivo = "Transação não autorizada";
            break;
        case 4:
            motivo = "Transação expirada";
            break;
        case 5:
            motivo = "Transação cancelada pelo logista";
            break;
        case 8:
            motivo = "Transação cancelada pelo cliente";
            break;
        default:
            break;
        }
        if (motivo) throw ERetornoCielo(std::string("Erro ao capturar a transação: ") + motivo);
    }
    if (status < 1 || status > 8) return;
    double centavos = 0;
    // The amount comes from the caller, not from the answer. from_chars would stop at a leading
    // blank, hence the trimming: " 12345 " gives 12345 cents, stored as 123.45.
    const std::string valor = rtl::Trim(valorTotalNota);
    std::from_chars(valor.data(), valor.data() + valor.size(), centavos);
    const rtl::TDateTime agora = rtl::Now();
    ExecutaBloco(conexao, [&] {
        // A letter other than 'U' is handled as a void and writes "C" in both places; a capture
        // writes "A" on the order and "V" in the history.
        AtualizaCartaoSituacao(conexao, sequencialPedido, captura ? "A" : "C");
        InsereHistorico(
            conexao, sequencialPedido,
            {captura ? "V" : "C", agora, agora, std::nullopt, centavos / 100, static_cast<int>(status), "", "", ""});
    });
}

}  // namespace links_pagamento
