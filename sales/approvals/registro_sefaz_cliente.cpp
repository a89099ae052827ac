/*
 * Names the file of a registry answer and inserts the occurrence and block rows of a customer. The
 * server supplies key, time and user, so the callers pass only what the lookup yielded.
 * LOCALTIMESTAMP is the start of the transaction, so rows written in one transaction carry the
 * same time.
 */
#include "sales/approvals/registro_sefaz_cliente.hpp"

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format.hpp"
#include "sales/consulta_vinculada.hpp"

namespace aprovacoes {

std::string NomeArquivoSefaz(const std::string& CGC) {
    // A 14-digit CGC gives 14 + 8 + 4 = 26 characters; a second lookup on the same day gives the
    // same name.
    return CGC + rtl::FormatDateTime("ddmmyyyy", rtl::Now()) + ".xml";
}

void GravaOcorrenciaSefaz(data::TDatabase& banco, double CodigoCliente, const std::string& Historico,
                          const std::optional<ArquivoSefaz>& arquivo) {
    data::TQuery insere(banco);
    // Name and content depend on the same optional, so both are filled or both are null.
    vendas::Executa(insere, R"SQL(INSERT /*PRG #9001*/ INTO ZAVRO_FIN.OCORRENCIA_CLIENTE
  (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, TIPO_OCORRENCIA,
   HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO)
VALUES (nextval('zavro_fin.sq_ocorrencia_cliente'), :CODIGO_CLIENTE, LOCALTIMESTAMP(0), 'Z', 0,
   :HISTORICO, LOCALTIMESTAMP(0), session_user, :NOME_ARQUIVO, :ARQUIVO))SQL",
                    {{"CODIGO_CLIENTE", CodigoCliente},
                     {"HISTORICO", Historico},
                     {"NOME_ARQUIVO", arquivo ? rtl::Variant(arquivo->nome) : rtl::Variant::Null()},
                     {"ARQUIVO", arquivo ? rtl::Variant::FromBlob(arquivo->conteudo) : rtl::Variant::Null()}});
}

void BloqueiaClienteSefaz(data::TDatabase& banco, double CodigoCliente) {
    data::TQuery insere(banco);
    // The statement does not look for an earlier block: each call asks for another row.
    vendas::Executa(insere, R"SQL(INSERT /*PRG #9001*/ INTO ZAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE
  (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)
VALUES (nextval('zavro_fin.sq_historico_bloqueio_cliente'), LOCALTIMESTAMP(0),
   'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CODIGO_CLIENTE, session_user, 7))SQL",
                    {{"CODIGO_CLIENTE", CodigoCliente}});
}

}  // namespace aprovacoes
