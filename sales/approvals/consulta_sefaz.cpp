/*
 * Asks the eDoc gateway for a taxpayer's registration in one state and reduces the answer to a
 * result code plus the data to show. ConsultaCNPJ drives it: ConsultaCadastroSefaz fills a local
 * record from the day's cache or over HTTP, AvaliaRetorno judges it, and a fresh answer that could
 * be judged is cached. Accepted data lands in XMLCadastro and Painel, which each query overwrites,
 * so callers must read them before the next one. A failure along the way goes through
 * NaoConsultado, which keeps the text and a reason but no registration data.
 */
#include "sales/approvals/consulta_sefaz.hpp"

#include "core/shared/rotinas.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/utf8.hpp"
#include "sales/approvals/retorno_cadastro.hpp"
#include "sales/approvals/texto_cadastro.hpp"
#include "sales/consulta_vinculada.hpp"

namespace aprovacoes {

namespace {

// Gateway address and login of the asking company; `cnpj` is that company's own number, not the
// customer's.
struct ParametrosEdoc {
    std::string cnpj;
    std::string host;
    std::string porta;
    std::string grupo;
    std::string usuario;
    std::string senha;
};

// The company is the one the database session reports, not an argument. No row means the gateway
// is not set up for it, which ConsultaCadastroSefaz reports as a reason instead of an error.
std::optional<ParametrosEdoc> LeParametrosEdoc() {
    data::TQuery consulta;
    vendas::Abre(consulta, R"SQL(SELECT e.cgc cnpj, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario,
       zavro_nfe.senha_edoc(p.codigo_empresa) AS edoc_senha
  FROM zavro_fis.empresa e, zavro_nfe.parametros p
 WHERE e.codigo_empresa = p.codigo_empresa
   AND e.codigo_empresa = zavro.pkg_zavro__get_empresa())SQL",
                 {});
    if (consulta.IsEmpty()) return std::nullopt;
    return ParametrosEdoc{
        consulta.FieldByName("CNPJ").AsString(),         consulta.FieldByName("EDOC_HOST").AsString(),
        consulta.FieldByName("EDOC_PORTA").AsString(),   consulta.FieldByName("EDOC_GRUPO").AsString(),
        consulta.FieldByName("EDOC_USUARIO").AsString(), consulta.FieldByName("EDOC_SENHA").AsString()};
}

// The cached answer of the pair, when one younger than a day is a registry
// answer about the registration (a row written before service statuses were
// told apart may hold one; it is asked again).
std::optional<std::string> LeCache(const std::string& CNPJ, const std::string& UF) {
    data::TQuery consulta;
    // The day is a rolling one by the database clock: an answer stored yesterday at 15:00 serves
    // until 15:00 today.
    vendas::Abre(consulta,
                 "SELECT xml FROM zavro.cache_cadastro\n"
                 " WHERE cnpj = :pCNPJ AND uf = :pUF AND data >= LOCALTIMESTAMP(0) - INTERVAL '1 day'",
                 {{"pCNPJ", CNPJ}, {"pUF", UF}});
    if (consulta.IsEmpty()) return std::nullopt;
    std::string xml = consulta.FieldByName("XML").AsString();
    const std::string cStat = GetValueTag("cStat", xml);
    // A row failing one of these tests counts as a miss, so the gateway is asked again.
    if (cStat.empty() || !RetornoLegivel(xml) || SentidoRetorno(cStat) == TSentidoRetorno::NaoConsultado)
        return std::nullopt;
    return xml;
}

// The write happens inside a database function called by a SELECT, hence Abre although nothing is
// read back. Errors go up to ConsultaCNPJ.
void GravaCache(const std::string& CNPJ, const std::string& UF, const std::string& XML) {
    data::TQuery gravacao;
    vendas::Abre(gravacao, "SELECT zavro.grava_cache_cadastro(:pCNPJ, :pUF, :pXML)",
                 {{"pCNPJ", CNPJ}, {"pUF", UF}, {"pXML", XML}});
}

// Finds the name by IBGE code and state together; empty when the city is not in the local table.
std::string CidadePorCodigo(const std::string& cMun, const std::string& UF) {
    data::TQuery consulta;
    vendas::Abre(consulta, "SELECT descricao FROM zavro_fin.cidade\n WHERE codigo_municipio_ibge = :cMun AND uf = :UF",
                 {{"cMun", cMun}, {"UF", UF}});
    return consulta.IsEmpty() ? std::string() : consulta.FieldByName("DESCRICAO").AsString();
}

// The customer's own state registration (digits only), by the digits of the
// CNPJ; empty when no customer has it.
std::string InscricaoEstadualCliente(const std::string& CNPJ) {
    // Both sides are stripped to digits, so punctuation in either CNPJ does not matter. When
    // several customers share the number, the first row returned is used.
    data::TQuery consulta;
    vendas::Abre(consulta, R"SQL(SELECT zavro.so_numero(c.inscricao_estadual) inscricao_estadual
  FROM zavro_fin.cliente c
 WHERE zavro.so_numero(c.cgc) = zavro.so_numero(:CNPJ))SQL",
                 {{"CNPJ", CNPJ}});
    return consulta.IsEmpty() ? std::string() : consulta.FieldByName("INSCRICAO_ESTADUAL").AsString();
}

// City of a registration: its decoded xMun when the text has one; else, or
// when that is "-", the name of the city of its cMun in its state.
std::string Cidade(const std::string& Texto, const std::string& Bloco) {
    std::string cidade;
    // `Texto` only tells whether the tag occurs; the value is read from `Bloco`. The two differ
    // for a single registration, where the whole answer is passed as `Texto`.
    if (FindString("<xMun>", Texto)) cidade = DecodificaHTML(GetValueTag("xMun", Bloco));
    if ((cidade.empty() || cidade == "-") && FindString("<cMun>", Texto))
        cidade = CidadePorCodigo(GetValueTag("cMun", Bloco), GetValueTag("UF", Bloco));
    return cidade;
}

// Joins street and complement, as in "RUA A" and "SALA 2" giving "RUA A, SALA 2". The house number
// is not included; callers keep it in Numero.
std::string Endereco(const std::string& Bloco) {
    std::string endereco = DecodificaHTML(GetValueTag("xLgr", Bloco));
    const std::string complemento = GetValueTag("xCpl", Bloco);
    if (!complemento.empty()) endereco += ", " + DecodificaHTML(complemento);
    return endereco;
}

// The answer's status and reason, and its first registration.
void PreencheCadastro(TXMLCadastro& Cadastro) {
    Cadastro.SituacaoRetorno = GetValueTag("cStat", Cadastro.XML);
    Cadastro.MotivoRetorno = GetValueTag("xMotivo", Cadastro.XML);
    // Without a status the registration is not read. The empty SituacaoRetorno makes AvaliaRetorno
    // report "not consulted" with this reason.
    if (Cadastro.SituacaoRetorno.empty()) {
        Cadastro.MotivoRetorno = "Retorno da Sefaz sem cStat";
        return;
    }
    // This block decides only for status "111". For "112" CaminhaRegistros reads the registrations
    // again from the text.
    const std::string bloco = GetValueTag("infCad", Cadastro.XML);
    Cadastro.SituacaoCadastro = GetValueTag("cSit", bloco);
    Cadastro.Nome = DecodificaHTML(GetValueTag("xNome", bloco));
    Cadastro.Fantasia = DecodificaHTML(GetValueTag("xFant", bloco));
    Cadastro.CNPJ = GetValueTag("CNPJ", bloco);
    Cadastro.IE = GetValueTag("IE", bloco);
    Cadastro.Endereco = Endereco(bloco);
    Cadastro.Numero = GetValueTag("nro", bloco);
    Cadastro.Bairro = DecodificaHTML(GetValueTag("xBairro", bloco));
    Cadastro.Cidade = Cidade(Cadastro.XML, bloco);
    // Kept as digits here; AvaliaRetorno puts the hyphen in when it accepts the registration.
    Cadastro.CEP = Rotinas::SomenteDigitos(GetValueTag("CEP", bloco));
    Cadastro.UF = GetValueTag("UF", bloco);
    Cadastro.RegimeApuracao = GetValueTag("xRegApur", bloco);
    Cadastro.CNAE = GetValueTag("CNAE", bloco);
}

}  // namespace

std::string NomeDocumento(TTipoDocumentoConsulta Tipo) {
    switch (Tipo) {
    case TTipoDocumentoConsulta::tdCNPJ: return "CNPJ";
    case TTipoDocumentoConsulta::tdIE: return "IE";
    case TTipoDocumentoConsulta::tdCPF: return "CPF";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

ConsultaSefaz::ConsultaSefaz(net::TlsSettings tls) : cliente_(std::move(tls)) {}

// Does nothing while no OnProgresso handler is set.
void ConsultaSefaz::Progresso(const std::string& Texto) {
    if (OnProgresso) OnProgresso(Texto);
}

// The company is not used. Painel is not touched either; ConsultaCNPJ clears it separately.
void ConsultaSefaz::Inicializa(double) { XMLCadastro = TXMLCadastro{}; }

int ConsultaSefaz::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF) {
    return ConsultaCNPJ(CodigoEmpresa, CNPJ, UF, kTempoLimiteConsultaSefaz);
}

// The text is returned whatever the result, so a refused or unreadable answer can still be kept
// with the occurrence.
RespostaConsultaCadastro ConsultaSefaz::Consulta(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF,
                                                 std::chrono::milliseconds TempoLimite) {
    const int resultado = ConsultaCNPJ(CodigoEmpresa, CNPJ, UF, TempoLimite);
    return {resultado, XMLCadastro.XML};
}

// True means the answer came over the network in this call, not that the query succeeded: a good
// cached answer returns false too. Success is read from Cadastro.SituacaoRetorno, which is empty
// on each failure handled here. Reading the parameters and the cache lies outside the try, so
// their database errors reach ConsultaCNPJ.
bool ConsultaSefaz::ConsultaCadastroSefaz(const std::string& CNPJ, const std::string& UF, TXMLCadastro& Cadastro,
                                          std::chrono::milliseconds TempoLimite) {
    const std::optional<ParametrosEdoc> parametros = LeParametrosEdoc();
    if (!parametros) {
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = "Parametros NFE não configurado para a empresa";
        return false;
    }
    const std::string base = EnderecoBase(parametros->host, parametros->porta);
    const std::optional<std::string> guardada = LeCache(CNPJ, UF);

    bool fresca = false;
    try {
        if (guardada) {
            Cadastro.XML = *guardada;
        } else {
            net::HttpRequest pedido;
            // Values are encoded one by one; an "&" inside the group would otherwise start a new
            // parameter.
            pedido.url = base + "/ManagerAPIWeb/nfe/conscad?grupo=" + net::PercentEncode(parametros->grupo) +
                         "&cnpj=" + net::PercentEncode(parametros->cnpj) + "&CNPJConsCad=" + net::PercentEncode(CNPJ) +
                         "&UF=" + net::PercentEncode(UF);
            pedido.headers = {{"encode", "true"}, {"cnpj", parametros->cnpj}, {"grupo", parametros->grupo}};
            pedido.credentials = net::BasicCredentials{parametros->usuario, parametros->senha};
            // The same limit applies to connecting and to the whole exchange.
            pedido.connect_timeout = TempoLimite;
            pedido.total_timeout = TempoLimite;
            const net::HttpResponse resposta = cliente_.Send(pedido);
            // Comes before the body is kept, so a response that fails this check leaves
            // Cadastro.XML empty.
            net::RequireSuccess(resposta);
            Cadastro.XML = resposta.body;
            fresca = true;
        }
        // The gateway can report its own error in the body of a successful response. The text
        // stays in XML, while the cleared status marks it as no answer from the registry.
        if (RespostaErroGateway(Cadastro.XML)) {
            Cadastro.SituacaoCadastro.clear();
            Cadastro.SituacaoRetorno.clear();
            Cadastro.MotivoRetorno = LimpaErroGateway(Cadastro.XML);
            return false;
        }
        PreencheCadastro(Cadastro);
    } catch (const rtl::Exception& e) {
        // Network failures, database errors of the city lookup and unknown
        // character references alike: no usable answer.
        Cadastro.SituacaoCadastro.clear();
        // PreencheCadastro may have set the status before the exception, for instance "111"
        // followed by a failed city lookup. Left in place, AvaliaRetorno would take the
        // half-filled record for an answer.
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = e.Message();
        return false;
    }
    return fresca;
}

// Resets the public state to the text and the reason, dropping the status and whatever
// registration data was already filled in. `Motivo` must not refer to a field of XMLCadastro,
// since that is reset before the reason is copied.
int ConsultaSefaz::NaoConsultado(const std::string& Motivo) {
    const std::string xml = XMLCadastro.XML;
    XMLCadastro = TXMLCadastro{};
    XMLCadastro.XML = xml;
    XMLCadastro.MotivoRetorno = Motivo;
    Painel = TPainelCadastro{};
    return kCadastroNaoConsultado;
}

int ConsultaSefaz::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF,
                                std::chrono::milliseconds TempoLimite) {
    Progresso("Incializando variáveis de ambiente");
    Inicializa(CodigoEmpresa);
    Painel = TPainelCadastro{};
    Progresso("Manager eDoc Consultando Sefaz");

    // A local record keeps unjudged registration fields out of XMLCadastro.
    TXMLCadastro cadastro;
    bool fresca = false;
    try {
        fresca = ConsultaCadastroSefaz(CNPJ, UF, cadastro, TempoLimite);
    } catch (const data::EDatabaseError& e) {
        NaoConsultado(e.Message());
        Progresso("Conexão com eDoc falhou");
        return kCadastroNaoConsultado;
    }
    // Needed before AvaliaRetorno: CaminhaRegistros reads the text from XMLCadastro, NaoConsultado
    // preserves it from there, and a rejection leaves just these three fields filled.
    XMLCadastro.XML = cadastro.XML;
    XMLCadastro.SituacaoRetorno = cadastro.SituacaoRetorno;
    XMLCadastro.MotivoRetorno = cadastro.MotivoRetorno;
    Progresso("Analisando retorno");

    int resultado = AvaliaRetorno(cadastro, CNPJ);
    // A cached answer is not written back, which would renew its day. The size limit counts
    // characters, not bytes, so "ç" counts as one.
    if (resultado != kCadastroNaoConsultado && fresca && rtl::utf8::length(cadastro.XML) <= kTamanhoMaximoCache) {
        try {
            GravaCache(CNPJ, UF, cadastro.XML);
        } catch (const data::EDatabaseError& e) {
            // A failed cache write replaces the result already reached and clears the registration
            // and the panel.
            resultado = NaoConsultado(e.Message());
        }
    }
    Progresso("Retorno: " + XMLCadastro.SituacaoRetorno + " - " + XMLCadastro.MotivoRetorno);
    return resultado;
}

// The checks run from "no answer at all" to "what the answer says", so the status is interpreted
// only once the text is known to be complete and readable. Each early exit gives
// kCadastroNaoConsultado with its own reason.
int ConsultaSefaz::AvaliaRetorno(const TXMLCadastro& Cadastro, const std::string& CNPJ) {
    if (Cadastro.SituacaoRetorno.empty()) return NaoConsultado(Cadastro.MotivoRetorno);
    if (!InfCadFechados(Cadastro.XML)) return NaoConsultado("Retorno da Sefaz incompleto: bloco infCad sem fechamento");
    if (!RetornoLegivel(Cadastro.XML))
        return NaoConsultado("Retorno da Sefaz ilegível: o texto recebido não é uma resposta de consulta cadastro");
    // A paused service, a refused request or an uncatalogued error says
    // nothing about the customer: not consulted, and never cached.
    if (SentidoRetorno(Cadastro.SituacaoRetorno) == TSentidoRetorno::NaoConsultado)
        return NaoConsultado("Sefaz não consultou o cadastro: " + Cadastro.SituacaoRetorno + " - " +
                             Cadastro.MotivoRetorno);

    if (Cadastro.SituacaoRetorno == "111") {
        // An empty cSit would otherwise differ from "1" below and be reported as a registration
        // that is not enabled.
        if (Cadastro.SituacaoCadastro.empty())
            return NaoConsultado("Retorno da Sefaz incompleto: cadastro sem situação (cSit)");
        XMLCadastro = Cadastro;
        XMLCadastro.CEP = CepComHifen(Cadastro.CEP);
        Painel.Nome = XMLCadastro.Nome;
        Painel.Endereco = XMLCadastro.Endereco + " " + XMLCadastro.Numero + " " + XMLCadastro.Bairro + " " +
                          XMLCadastro.Cidade + "-" + XMLCadastro.UF;
        Painel.CEP = XMLCadastro.CEP;
        // Only cSit "1" counts as enabled; another value gives kCadastroNaoHabilitado.
        return XMLCadastro.SituacaoCadastro == "1" ? kCadastroHabilitado : kCadastroNaoHabilitado;
    }
    if (Cadastro.SituacaoRetorno == "112") {
        try {
            // The walk writes to XMLCadastro and Painel as it goes. If a lookup or a character
            // reference fails midway, NaoConsultado clears what it had filled.
            return CaminhaRegistros(CNPJ);
        } catch (const data::EDatabaseError& e) {
            return NaoConsultado(e.Message());
        } catch (const EReferenciaHTML& e) {
            return NaoConsultado(e.Message());
        }
    }
    return kCadastroRejeitado;  // a rejection of the document asked about
}

// Several registrations: the first enabled one, or the first that is the
// customer's own, decides; otherwise the last one read.
int ConsultaSefaz::CaminhaRegistros(const std::string& CNPJ) {
    // Read once before the loop, as digits only, to recognise the customer's own registration
    // among those returned.
    const std::string inscricaoCliente = InscricaoEstadualCliente(CNPJ);
    std::string resto = XMLCadastro.XML;
    int resultado = kCadastroHabilitado;
    static constexpr std::string_view kFecha = "</infCad>";
    while (!resto.empty() && FindString(kFecha, resto)) {
        const auto fim = resto.find(kFecha) + kFecha.size();
        const auto inicio = resto.find("<infCad>");
        // Cuts from the opening to the end of the closing tag. In "<retCons><infCad>A</infCad>"
        // the opening is at 9 and `fim` is 27, giving the 18 characters "<infCad>A</infCad>". When
        // no opening precedes the closing tag, the block is the text up to `fim` and is skipped
        // below.
        const std::string bloco =
            inicio != std::string::npos && inicio < fim ? resto.substr(inicio, fim - inicio) : resto.substr(0, fim);
        // Removing the text up to `fim` moves the loop to the next registration and guarantees
        // that it ends.
        resto.erase(0, fim);
        if (!FindString("<infCad>", bloco)) continue;

        XMLCadastro.SituacaoCadastro = GetValueTag("cSit", bloco);
        XMLCadastro.Nome = DecodificaHTML(GetValueTag("xNome", bloco));
        XMLCadastro.Fantasia = DecodificaHTML(GetValueTag("xFant", bloco));
        XMLCadastro.CNPJ = GetValueTag("CNPJ", bloco);
        XMLCadastro.IE = GetValueTag("IE", bloco);
        XMLCadastro.RegimeApuracao = GetValueTag("xRegApur", bloco);
        XMLCadastro.CNAE = GetValueTag("CNAE", bloco);
        XMLCadastro.UF = GetValueTag("UF", bloco);
        if (FindString("<ender>", bloco)) {
            XMLCadastro.Endereco = Endereco(bloco);
            XMLCadastro.Numero = GetValueTag("nro", bloco);
            XMLCadastro.Bairro = DecodificaHTML(GetValueTag("xBairro", bloco));
            // The block is passed twice so that an xMun of another registration does not count as
            // present.
            XMLCadastro.Cidade = Cidade(bloco, bloco);
            XMLCadastro.CEP = CepComHifen(GetValueTag("CEP", bloco));
            Painel.Nome = XMLCadastro.Nome;
            Painel.Endereco = XMLCadastro.Endereco + " " + XMLCadastro.Numero + " " + XMLCadastro.Bairro + " " +
                              XMLCadastro.Cidade + "-" + XMLCadastro.UF;
            Painel.CEP = XMLCadastro.CEP;
        }
        resultado = XMLCadastro.SituacaoCadastro == "1" ? kCadastroHabilitado : kCadastroNaoHabilitado;
        // Take cSit 0, 0 and 1 in that order. If the second is the customer's own, the walk stops
        // there with kCadastroNaoHabilitado and the enabled third is not read; if none is the
        // customer's, it reaches the third and returns kCadastroHabilitado. XMLCadastro keeps the
        // identity and status of the registration it stopped at.
        if (resultado == kCadastroHabilitado || XMLCadastro.IE == inscricaoCliente) break;
    }
    return resultado;
}

}  // namespace aprovacoes
