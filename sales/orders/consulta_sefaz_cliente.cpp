/*
 * Checks a customer against the tax registry and turns the answer into a one-letter state for the
 * order. ConsultaSefazCliente reads the customer, asks the registry through the interface it is
 * given, and records the outcome through the two Registra functions, which hand the writing to the
 * approvals code. The customer query runs before the registry call, and the writes come only after
 * an answer.
 */
#include "sales/orders/consulta_sefaz_cliente.hpp"

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/approvals/registro_sefaz_cliente.hpp"
#include "sales/consulta_vinculada.hpp"
#include "sales/orders/conexao_perdida.hpp"

namespace pedidos {

namespace {

struct ClienteSefaz {
    std::string CGC;
    std::string UF;
    std::string TIPO_PESSOA;
};

ClienteSefaz LeCliente(data::TDatabase& banco, double CodigoCliente) {
    data::TQuery cliente(banco);
    vendas::Abre(cliente, "SELECT /*PRG# 0263*/ CGC, UF, TIPO_PESSOA FROM ZAVRO_FIN.CLIENTE\n"
                          " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE",
                 {{"CODIGO_CLIENTE", CodigoCliente}});
    if (cliente.IsEmpty()) return {};
    return {cliente.FieldByName("CGC").AsString(), cliente.FieldByName("UF").AsString(),
            cliente.FieldByName("TIPO_PESSOA").AsString()};
}

}  // namespace

std::string ConsultaSefazCliente(data::TDatabase& banco, aprovacoes::IConsultaCadastro& consulta, double CodigoEmpresa,
                                 double CodigoCliente, std::chrono::milliseconds TempoLimite) {
    const ClienteSefaz cliente = LeCliente(banco, CodigoCliente);
    if (cliente.TIPO_PESSOA != "J") return kSefazHabilitado;

    aprovacoes::RespostaConsultaCadastro resposta;
    // Only the lookup sits inside the try: an error raised while recording the answer below
    // reaches the caller instead of turning into "N".
    try {
        resposta = consulta.Consulta(CodigoEmpresa, cliente.CGC, cliente.UF, TempoLimite);
    } catch (const rtl::Exception& erro) {
        if (ConexaoPerdida(erro)) throw;
        return kSefazNaoConsultado;
    }

    switch (resposta.resultado) {
    case aprovacoes::kCadastroHabilitado:
    case aprovacoes::kCadastroSemWebservice:
    case aprovacoes::kCadastroRejeitado:
        RegistraOcorrenciaSefazCliente(banco, CodigoCliente, cliente.CGC, resposta.xml);
        return kSefazHabilitado;
    case aprovacoes::kCadastroNaoHabilitado:
        // The occurrence goes first; if writing it raises, the block is not attempted and no state
        // is returned.
        RegistraOcorrenciaSefazCliente(banco, CodigoCliente, cliente.CGC, resposta.xml);
        RegistraBloqueioSefazCliente(banco, CodigoCliente);
        return kSefazBloqueado;
    default:
        return kSefazNaoConsultado;
    }
}

// Shared by the enabled and the not enabled outcomes, so the stored XML is the registry's answer
// in both cases.
void RegistraOcorrenciaSefazCliente(data::TDatabase& banco, double CodigoCliente, const std::string& CGC,
                                    const std::string& XML) {
    aprovacoes::GravaOcorrenciaSefaz(banco, CodigoCliente, aprovacoes::kHistoricoConsultaSefaz,
                                     aprovacoes::ArquivoSefaz{aprovacoes::NomeArquivoSefaz(CGC), XML});
}

void RegistraBloqueioSefazCliente(data::TDatabase& banco, double CodigoCliente) {
    aprovacoes::BloqueiaClienteSefaz(banco, CodigoCliente);
}

}  // namespace pedidos
