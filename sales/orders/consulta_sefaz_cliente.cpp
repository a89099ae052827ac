#include "sales/orders/consulta_sefaz_cliente.hpp"

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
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
    cliente.SQL.Add("SELECT /*PRG# 0263*/ CGC, UF, TIPO_PESSOA FROM ZAVRO_FIN.CLIENTE");
    cliente.SQL.Add(" WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
    cliente.ParamByName("CODIGO_CLIENTE").AsFloat(CodigoCliente);
    cliente.Open();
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
        RegistraOcorrenciaSefazCliente(banco, CodigoCliente, cliente.CGC, resposta.xml);
        RegistraBloqueioSefazCliente(banco, CodigoCliente);
        return kSefazBloqueado;
    default:
        return kSefazNaoConsultado;
    }
}

void RegistraOcorrenciaSefazCliente(data::TDatabase& banco, double CodigoCliente, const std::string& CGC,
                                    const std::string& XML) {
    data::TQuery insere(banco);
    insere.SQL.Add("INSERT /*PRG# 0263*/ INTO ZAVRO_FIN.OCORRENCIA_CLIENTE");
    insere.SQL.Add("  (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, DATA_CRIACAO, TIPO_CONSULTA,");
    insere.SQL.Add("   TIPO_OCORRENCIA, HISTORICO, USUARIO, NOME_ARQUIVO, ARQUIVO)");
    insere.SQL.Add("VALUES (nextval('zavro_fin.sq_ocorrencia_cliente'), :CODIGO_CLIENTE, LOCALTIMESTAMP(0),");
    insere.SQL.Add("   LOCALTIMESTAMP(0), 'Z', 0, 'Consulta Automática Sefaz', current_user, :NOME_ARQUIVO, :ARQUIVO)");
    insere.ParamByName("CODIGO_CLIENTE").AsFloat(CodigoCliente);
    insere.ParamByName("NOME_ARQUIVO").AsString(CGC + rtl::FormatDateTime("ddmmyyyy", rtl::Now()) + ".xml");
    insere.ParamByName("ARQUIVO").AsBlob(XML);
    insere.ExecSQL();
}

void RegistraBloqueioSefazCliente(data::TDatabase& banco, double CodigoCliente) {
    data::TQuery insere(banco);
    insere.SQL.Add("INSERT /*PRG# 0263*/ INTO ZAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE");
    insere.SQL.Add("  (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)");
    insere.SQL.Add("VALUES (nextval('zavro_fin.sq_historico_bloqueio_cliente'), LOCALTIMESTAMP(0),");
    insere.SQL.Add("   'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CODIGO_CLIENTE, current_user, 7)");
    insere.ParamByName("CODIGO_CLIENTE").AsFloat(CodigoCliente);
    insere.ExecSQL();
}

}  // namespace pedidos
