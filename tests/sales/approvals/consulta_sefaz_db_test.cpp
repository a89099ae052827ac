// The registry lookup against a stand-in gateway over the test cluster: one
// table of answers and failures, each row checking the request sent, the
// result, XMLCadastro, the cache and the last progress line, and that the
// gateway password shows up nowhere but in the request's authentication.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/rtl/utf8.hpp"
#include "sales/approvals/consulta_sefaz.hpp"
#include "support/stand_in_server.hpp"
#include "tests/sales/approvals/aprovacoes_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using aprovacoes::ConsultaSefaz;
using aprovacoes::TXMLCadastro;
using testsupport::StandInReply;
using testsupport::StandInServer;

constexpr const char* kCaminho = "/ManagerAPIWeb/nfe/conscad";
// Written with punctuation, unlike the digits inside the answers. The text is sent and stored just
// as given, so the cache row is found under this spelling, and its slash shows how the query
// string is encoded.
constexpr const char* kCnpj = "44.555.666/0001-99";

// Stretches a good answer to exactly the wanted number of characters. Length is counted in UTF-8
// characters, not bytes, because "ocorrência" holds a letter of two bytes; each x adds one of
// both. caracteres must be at least the length of the answer plus the two obs tags, or the
// unsigned subtraction wraps around.
std::string Preenchida(std::size_t caracteres) {
    const std::string base = respostas::UmCadastro("1");
    const std::string abre = "<obs>", fecha = "</obs>";
    const std::size_t ocupado = rtl::utf8::length(base) + abre.size() + fecha.size();
    std::string texto = base;
    // The padding goes inside infCons, after the infCad block, so the answer keeps its structure
    // and its status and registration stay readable.
    texto.insert(texto.find("</infCons>"), abre + std::string(caracteres - ocupado, 'x') + fecha);
    return texto;
}

// Cuts inside the address, after cStat and cSit have already passed. A reader that looked only for
// those two would accept the text; the missing end of infCad has to make it unusable.
std::string Cortada() {
    const std::string inteira = respostas::UmCadastro("1");
    return inteira.substr(0, inteira.find("<xBairro>"));
}

// The two HTTPS kinds run the same server and differ only in whether the client is given its CA
// file. Ausente means a port with no listener.
enum class Servidor { Http, HttpsConfiavel, HttpsDesconhecido, Ausente };

// The defaults describe a failure: result 9, no status, nothing cached. A failing row therefore
// states just its reply and reason, while a row that expects an answer must set resultado,
// situacao and cacheada itself.
struct Caso {
    const char* nome;
    StandInReply resposta;
    Servidor servidor = Servidor::Http;
    std::chrono::milliseconds tempoLimite = 2000ms;
    int resultado = 9;
    const char* situacao = "";
    std::string motivo;  // exact, or its start when motivoInicio
    bool motivoInicio = false;
    // False for the rows where no usable HTTP reply arrived: a 500, a timeout, a dropped
    // connection, no listener or a failed TLS handshake. XMLCadastro.XML is then expected to be
    // empty.
    bool xmlRecebido = true;  // XMLCadastro.XML is the body sent
    // True means exactly one row holding the body byte for byte; false means no row for the pair
    // at all.
    bool cacheada = false;
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nome; }

// Result and cache do not always go together. A rejection such as 259 gives -1 and is stored,
// since it says something lasting about the document, while 108 or 656 gives 9 and is not, so the
// next lookup asks again. An HTML page is refused even if it quotes a complete registry answer, so
// finding a cStat in the text is not enough.
std::vector<Caso> Casos() {
    // Equals the reason text inside UmCadastro, so rows built from that helper can expect it
    // unchanged in MotivoRetorno.
    const char* umaOcorrencia = "Consulta cadastro com uma ocorrência";
    // Two rows mark limits. With two registrations, cSit "0" and then "1", the result is 0, so a
    // disabled first block does not decide the outcome. A body of 4000 characters is cached and
    // one of 4001 is not, yet both give result 0: being too long costs the cache entry, not the
    // answer.
    return {
        {.nome = "Habilitado111",
         .resposta = StandInReply(200, respostas::UmCadastro("1")),
         .resultado = 0,
         .situacao = "111",
         .motivo = umaOcorrencia,
         .cacheada = true},
        {.nome = "NaoHabilitado111",
         .resposta = StandInReply(200, respostas::UmCadastro("0")),
         .resultado = 1,
         .situacao = "111",
         .motivo = umaOcorrencia,
         .cacheada = true},
        {.nome = "Caminho112",
         .resposta = StandInReply(200, respostas::Retorno("112", "Consulta cadastro com mais de uma ocorrência",
                                                          respostas::InfCad({.cSit = "0", .IE = "1"}) +
                                                              respostas::InfCad({.cSit = "1", .IE = "2"}))),
         .resultado = 0,
         .situacao = "112",
         .motivo = "Consulta cadastro com mais de uma ocorrência",
         .cacheada = true},
        {.nome = "Rejeicao",
         .resposta = StandInReply(200, respostas::Retorno("259",
                                                          "Rejeição: CNPJ da consulta não cadastrado como "
                                                          "contribuinte na UF")),
         .resultado = -1,
         .situacao = "259",
         .motivo = "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF",
         .cacheada = true},
        // Only a rejection of the document itself is an answer about the
        // customer; a service status or a refusal of the request is not.
        {.nome = "RejeicaoCnpjInvalido258",
         .resposta = StandInReply(200, respostas::Retorno("258", "Rejeição: CNPJ da consulta inválido")),
         .resultado = -1,
         .situacao = "258",
         .motivo = "Rejeição: CNPJ da consulta inválido",
         .cacheada = true},
        {.nome = "RejeicaoIeNaoCadastrada261",
         .resposta = StandInReply(200, respostas::Retorno("261", "Rejeição: IE da consulta não cadastrada como "
                                                                 "contribuinte na UF")),
         .resultado = -1,
         .situacao = "261",
         .motivo = "Rejeição: IE da consulta não cadastrada como contribuinte na UF",
         .cacheada = true},
        {.nome = "ServicoParalisado108",
         .resposta = StandInReply(200, respostas::Retorno("108", "Servico Paralisado Momentaneamente")),
         .motivo = "Sefaz não consultou o cadastro: 108 - Servico Paralisado Momentaneamente"},
        {.nome = "ServicoParalisadoSemPrevisao109",
         .resposta = StandInReply(200, respostas::Retorno("109", "Servico Paralisado sem Previsao")),
         .motivo = "Sefaz não consultou o cadastro: 109 - Servico Paralisado sem Previsao"},
        {.nome = "ConsumoIndevido656",
         .resposta = StandInReply(200, respostas::Retorno("656", "Rejeicao: Consumo Indevido")),
         .motivo = "Sefaz não consultou o cadastro: 656 - Rejeicao: Consumo Indevido"},
        {.nome = "SolicitanteNaoHabilitado257",
         .resposta = StandInReply(200, respostas::Retorno("257", "Rejeição: Solicitante não habilitado para emissão "
                                                                 "da NF-e")),
         .motivo = "Sefaz não consultou o cadastro: 257 - Rejeição: Solicitante não habilitado para emissão da NF-e"},
        {.nome = "ErroNaoCatalogado999",
         .resposta = StandInReply(200, respostas::Retorno("999", "Rejeicao: Erro nao catalogado")),
         .motivo = "Sefaz não consultou o cadastro: 999 - Rejeicao: Erro nao catalogado"},
        {.nome = "PaginaHtmlComCStatDeRejeicao",
         .resposta = StandInReply(200, "<html><body><h1>Proxy</h1><p>Erro <cStat>259</cStat></p></body></html>",
                                  "text/html"),
         .motivo = "Retorno da Sefaz ilegível: o texto recebido não é uma resposta de consulta cadastro"},
        {.nome = "PaginaHtmlCitandoUmCadastroHabilitado",
         .resposta = StandInReply(200, "<!DOCTYPE html><HTML><body><pre>" + respostas::UmCadastro("1") +
                                           "</pre></body></HTML>",
                                  "text/html"),
         .motivo = "Retorno da Sefaz ilegível: o texto recebido não é uma resposta de consulta cadastro"},
        {.nome = "ErroDoGateway",
         .resposta = StandInReply(200, "EspdManNFeException|Certificado digital vencido;"),
         .motivo = "Certificado digital vencido"},
        {.nome = "Com4000Caracteres",
         .resposta = StandInReply(200, Preenchida(4000)),
         .resultado = 0,
         .situacao = "111",
         .motivo = umaOcorrencia,
         .cacheada = true},
        {.nome = "Com4001Caracteres",
         .resposta = StandInReply(200, Preenchida(4001)),
         .resultado = 0,
         .situacao = "111",
         .motivo = umaOcorrencia},
        {.nome = "ReferenciaDesconhecida",
         .resposta =
             StandInReply(200, respostas::Retorno("111", umaOcorrencia, respostas::InfCad({.xNome = "A&nbsp;B"}))),
         .motivo = "Referência de caractere HTML desconhecida: &nbsp;"},
        {.nome = "XmlCortado",
         .resposta = StandInReply(200, Cortada()),
         .motivo = "Retorno da Sefaz incompleto: bloco infCad sem fechamento"},
        {.nome = "CadastroSemCSit",
         .resposta = StandInReply(200, respostas::Retorno("111", umaOcorrencia, "<infCad><IE>1</IE></infCad>")),
         .motivo = "Retorno da Sefaz incompleto: cadastro sem situação (cSit)"},
        {.nome = "SemCStat",
         .resposta = StandInReply(200, "<html><body>Manutenção</body></html>", "text/html"),
         .motivo = "Retorno da Sefaz sem cStat"},
        {.nome = "Erro500",
         .resposta = StandInReply(500, "falha interna", "text/plain"),
         .motivo = "HTTP/1.1 500 Internal Server Error",
         .xmlRecebido = false},
        {.nome = "MaisLentoQueOTempoLimite",
         .resposta = StandInReply(200, respostas::UmCadastro("1")).Delay(10s),
         .tempoLimite = 200ms,
         .motivo = "Tempo limite esgotado na comunicação com 127.0.0.1:",
         .motivoInicio = true,
         .xmlRecebido = false},
        {.nome = "ConexaoDerrubada",
         .resposta = StandInReply(200, respostas::UmCadastro("1")).DropConnection(),
         .motivo = "Conexão interrompida com 127.0.0.1:",
         .motivoInicio = true,
         .xmlRecebido = false},
        {.nome = "SemServidor",
         .resposta = StandInReply(),
         .servidor = Servidor::Ausente,
         .motivo = "Não foi possível conectar a 127.0.0.1:",
         .motivoInicio = true,
         .xmlRecebido = false},
        {.nome = "HttpsConfiavel",
         .resposta = StandInReply(200, respostas::UmCadastro("1")),
         .servidor = Servidor::HttpsConfiavel,
         .resultado = 0,
         .situacao = "111",
         .motivo = umaOcorrencia,
         .cacheada = true},
        {.nome = "HttpsNaoConfiavel",
         .resposta = StandInReply(200, respostas::UmCadastro("1")),
         .servidor = Servidor::HttpsDesconhecido,
         .motivo = "Falha na conexão segura com 127.0.0.1:",
         .motivoInicio = true,
         .xmlRecebido = false},
    };
}

class ConsultaSefazGateway : public AprovacoesDbTest, public ::testing::WithParamInterface<Caso> {};

// Each case runs in the same order: start the server, write its address as the gateway of company
// 1, look up once, then check request, result, cache, progress and password. All the checks read
// the state left by that single Consulta.
TEST_P(ConsultaSefazGateway, AnswersAndFailuresGiveTheirResultCacheAndProgress) {
    const Caso& caso = GetParam();
    std::unique_ptr<StandInServer> servidor;
    std::string host = "127.0.0.1";
    std::string porta;
    net::TlsSettings tls;
    if (caso.servidor == Servidor::Ausente) {
        // The port is taken from a server that ends with this block, so the connection is refused
        // at once rather than running into the time limit.
        StandInServer encerrado;
        porta = std::to_string(encerrado.Port());
    } else {
        const bool https = caso.servidor != Servidor::Http;
        servidor = std::make_unique<StandInServer>(https ? StandInServer::Scheme::Https : StandInServer::Scheme::Http);
        // The route must be in place before the lookup, and the port is known only once the server
        // exists, which is why Gateway is called after this block.
        servidor->Route("GET", kCaminho, caso.resposta);
        porta = std::to_string(servidor->Port());
        // The scheme travels inside the host parameter: with the https prefix the lookup uses TLS,
        // and a bare address means plain HTTP. The expected error texts name the address without
        // the prefix.
        if (https) host = "https://127.0.0.1";
        // Trust is given here only to the HttpsConfiavel case. For HttpsDesconhecido the settings
        // stay at their defaults, so the certificate cannot be verified and the connection must
        // fail.
        if (caso.servidor == Servidor::HttpsConfiavel) tls.extra_ca_file = servidor->CaFile();
    }
    Gateway(host, porta);

    ConsultaSefaz consulta(tls);
    std::vector<std::string> progresso;
    // Has to be set before Consulta, because the first message comes before the request; the
    // vector keeps the order of arrival.
    consulta.OnProgresso = [&](const std::string& texto) { progresso.push_back(texto); };
    const auto resposta = consulta.Consulta(1, kCnpj, "MT", caso.tempoLimite);
    const TXMLCadastro& cadastro = consulta.XMLCadastro;

    // the request
    if (servidor && caso.servidor != Servidor::HttpsDesconhecido) {
        // Exactly one request also proves that a 500, a timeout or a dropped connection is not
        // retried. The assertion stops the test before front() is called on an empty list.
        ASSERT_EQ(servidor->RequestCount(), 1u);
        const auto pedido = servidor->Requests().front();
        EXPECT_EQ(pedido.method, "GET");
        // cnpj is the asking company and CNPJConsCad the customer looked up. The space in the
        // group becomes %20 and the slash becomes %2F, while dots and the dash stay as they are.
        EXPECT_EQ(pedido.target, std::string(kCaminho) +
                                     "?grupo=FRIGO%201&cnpj=11222333000181&CNPJConsCad=44.555.666%2F0001-99&UF=MT");
        EXPECT_EQ(pedido.Header("encode"), "true");
        EXPECT_EQ(pedido.Header("cnpj"), kCnpjEmpresa);
        EXPECT_EQ(pedido.Header("grupo"), kGrupo);
        // User and password travel only as Basic credentials; the exact comparison of the target
        // above already rules them out of the address.
        EXPECT_EQ(pedido.BasicCredentials(), std::make_pair(std::string(kUsuarioEdoc), std::string(kSenhaEdoc)));
    } else if (servidor) {
        EXPECT_EQ(servidor->RequestCount(), 0u) << "nothing reaches an untrusted server";
    }

    // the result and XMLCadastro
    EXPECT_EQ(resposta.resultado, caso.resultado);
    EXPECT_EQ(resposta.xml, cadastro.XML);
    // An unusable text is still kept as received: the HTML pages and the truncated answer give
    // result 9 and yet appear here in full.
    EXPECT_EQ(cadastro.XML, caso.xmlRecebido ? caso.resposta.body : std::string());
    EXPECT_EQ(cadastro.SituacaoRetorno, caso.situacao);
    // The transport messages go on with the port, which changes from run to run, so only the start
    // is compared and the full text is printed if that fails.
    if (caso.motivoInicio) {
        EXPECT_EQ(cadastro.MotivoRetorno.substr(0, caso.motivo.size()), caso.motivo) << cadastro.MotivoRetorno;
    } else {
        EXPECT_EQ(cadastro.MotivoRetorno, caso.motivo);
    }
    // Some of these answers fail late, such as the one with an unknown character reference in the
    // name. What was read before the failure must not remain for a caller to use.
    if (resposta.resultado == 9) {
        EXPECT_EQ(cadastro.Nome, "") << "nothing of an unusable answer is kept";
    }

    // the cache
    const auto guardadas =
        column("SELECT xml FROM zavro.cache_cadastro WHERE cnpj = '" + std::string(kCnpj) + "' AND uf = 'MT'");
    // Comparing whole vectors checks the count and the text together: one row equal to the body,
    // or none.
    EXPECT_EQ(guardadas, caso.cacheada ? std::vector<std::string>{caso.resposta.body} : std::vector<std::string>{});

    // the progress
    ASSERT_EQ(progresso.size(), 4u);
    EXPECT_EQ(progresso[0], "Incializando variáveis de ambiente");
    EXPECT_EQ(progresso[1], "Manager eDoc Consultando Sefaz");
    EXPECT_EQ(progresso[2], "Analisando retorno");
    // A good answer ends in "Retorno: 111 - Consulta cadastro com uma ocorrência". When there is
    // no status the part before the dash is empty and the reason follows it.
    EXPECT_EQ(progresso[3], "Retorno: " + cadastro.SituacaoRetorno + " - " + cadastro.MotivoRetorno);

    // the password, nowhere
    std::vector<std::string> textos = progresso;
    for (const std::string* campo : {&cadastro.XML, &cadastro.SituacaoRetorno, &cadastro.MotivoRetorno, &cadastro.Nome,
                                     &cadastro.Endereco, &cadastro.Cidade})
        textos.push_back(*campo);
    // concat_ws skips null columns, so a null in one of them does not hide the others from the
    // search.
    for (const std::string& linha : column("SELECT concat_ws('|', cnpj, uf, xml) FROM zavro.cache_cadastro"))
        textos.push_back(linha);
    for (const std::string& texto : textos) EXPECT_EQ(texto.find(kSenhaEdoc), std::string::npos) << texto;
}

// ValuesIn runs each entry of Casos() as its own test, named by nome, so a nome has to be unique
// and free of spaces, accents and punctuation.
INSTANTIATE_TEST_SUITE_P(Gateway, ConsultaSefazGateway, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace
