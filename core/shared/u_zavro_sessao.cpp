// Session values, company data, configuration, sequences and the server clock.
#include <exception>

#include "core/shared/sql_names.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/errors.hpp"
#include "platform/rtl/strutils.hpp"

namespace U_ZAVRO {

std::string UsuarioAtual() {
    data::TQuery q;
    q.SQL.Add("SELECT CAST(session_user AS varchar) AS \"USER\" FROM dual");
    q.Open();
    return q.FieldByName("USER").AsString();
}

std::int64_t CodigoUsuarioAtual() {
    data::TQuery q;
    q.SQL.Add("SELECT (SELECT oid FROM pg_roles WHERE rolname = session_user)::bigint AS CODIGO_USER FROM dual");
    q.Open();
    return q.FieldByName("CODIGO_USER").AsInteger();
}

rtl::Variant EmpresaAtual() {
    data::TQuery q;
    q.SQL.Add("select ZAVRO.PKG_ZAVRO__Get_Empresa() EMPRESA from dual");
    q.Open();
    const data::TField& empresa = q.FieldByName("EMPRESA");
    if (empresa.IsNull()) return rtl::Variant::Null();
    return rtl::Variant(static_cast<long long>(empresa.AsInteger()));
}

std::string RazaoSocialEmpresa(double Empresa) {
    if (Empresa <= 0) return "<Todas>";
    data::TQuery q;
    q.SQL.Add("SELECT RAZAO_SOCIAL FROM ZAVRO_FIS.EMPRESA WHERE Codigo_Empresa = :empresa");
    q.ParamByName("empresa").AsFloat(Empresa);
    q.Open();
    return q.IsEmpty() ? std::string() : rtl::UpperCase(q.FieldByName("RAZAO_SOCIAL").AsString());
}

std::shared_ptr<const report::ImageData> LogotipoEmpresa() {
    // The logo is decoration: a report prints without it rather than fail
    // when the server refuses it or the picture cannot be read. A lost
    // connection is no missing logo: it goes on to the caller.
    std::string imagem;
    try {
        data::TQuery q;
        q.SQL.Add("SELECT LOGOTIPO FROM ZAVRO_FIS.EMPRESA");
        q.SQL.Add("WHERE CODIGO_EMPRESA = ZAVRO.PKG_ZAVRO__GET_EMPRESA()");
        q.Open();
        if (q.IsEmpty() || q.FieldByName("LOGOTIPO").IsNull()) return nullptr;
        imagem = q.FieldByName("LOGOTIPO").AsBlob();
    } catch (const data::EDBEngineError& recusa) {
        if (recusa.ConnectionLost()) throw;
        return nullptr;
    }
    try {
        return report::loadImage(std::move(imagem));
    } catch (const rtl::Exception&) {
        return nullptr;  // stored in no format a report reads
    }
}

std::string RamoAtividadeEmpresa(double Empresa) {
    data::TQuery q;
    q.SQL.Add("SELECT RAMO_ATIVIDADE FROM ZAVRO_FIS.EMPRESA ");
    q.SQL.Add(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ");
    q.ParamByName("CODIGO_EMPRESA").AsFloat(Empresa);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("RAMO_ATIVIDADE").AsString();
}

rtl::TDateTime DataHoraServidor() {
    data::TQuery q;
    q.SQL.Add("SELECT LOCALTIMESTAMP(0) AS \"Data\" FROM DUAL");
    q.Open();
    return q.FieldByName("Data").AsDateTime();
}

rtl::Variant LeConfiguracao(std::string_view Coluna) {
    sqlnames::RequireIdentifier(Coluna);
    data::TQuery q;
    q.SQL.Add("SELECT " + rtl::Trim(Coluna) + " FROM ZAVRO.CONFIG_ZAVRO");
    q.Open();
    return q.IsEmpty() ? rtl::Variant::Null() : q.Fields(0).Value();
}

namespace {

// The server's answers for a sequence that is not there: no such relation,
// no such schema, or a relation that is not a sequence.
bool SequenciaInexistente(const data::EDBEngineError& error) {
    const std::string& state = error.SqlState();
    return state == "42P01" || state == "3F000" || state == "42809";
}

}  // namespace

double ProximoSequencial(std::string_view Sequencia) {
    const std::string nome = rtl::Trim(Sequencia);
    sqlnames::RequireQualifiedIdentifier(nome);
    data::TQuery q;
    q.SQL.Add("SELECT nextval(:SEQUENCIA) AS SEQUENCIAL FROM DUAL");
    q.ParamByName("SEQUENCIA").AsString(nome);
    try {
        q.Open();
    } catch (const data::EDBEngineError& error) {
        if (SequenciaInexistente(error)) throw rtl::Exception("Sequence " + nome + " não existe!");
        throw;
    }
    return q.FieldByName("SEQUENCIAL").AsFloat();
}

}  // namespace U_ZAVRO
