/*
 * Builds the Vesmira footer as a table of cells; the rules only run when the table is printed.
 * Columns are written here as they appear on paper and Em converts each to its table column, so
 * the page has to be printed with kColunaBaseVesmira as its column base. The argument decides only
 * whether one extra cell stands before the shipper.
 */
#include "printing/certificates/rodape_vesmira.hpp"

#include <utility>

#include "printing/certificates/regras_compacto.hpp"
#include "printing/certificates/regras_compacto_documento.hpp"

namespace certificados::compacto {

namespace {

using C = impressao::Celula<ContextoCompacto>;
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;
constexpr impressao::Alinhamento E = impressao::Alinhamento::Esquerda;

// A cell at a printed column, in [comp17]; `largura` right-aligns.
C Em(int linha, int impressa, Regra valor, int largura = 0) {
    // ColunaVesmira adds 5, so printed column 20 is stored as 25 and the base of -5 brings it back
    // to 20. A width of 0 means left-aligned.
    return {linha, ColunaVesmira(impressa), std::move(valor), largura, largura > 0 ? D : E};
}

// A cell of the date line, in [normal].
C NaData(int linha, int impressa, Regra valor, int largura = 0) {
    C celula = Em(linha, impressa, std::move(valor), largura);
    celula.fonte = impressao::kNormal;
    return celula;
}

}  // namespace

TabelaCompacta RodapeVesmira(SifNoRodapeVesmira sif) {
    TabelaCompacta t{
        Em(38, 20, Notas()),
        Em(38, 78, Serie()),
        Em(38, 93, PesoDaPagina(), 15),
        Em(38, 130, Graus()),
        Em(41, 29, PontoEmbarque()),
        Em(41, 96, DesdobradoOu(&TF_CertificadoInspecao::edtRemetente, RemetenteDoDocumento())),
        Em(42, 28, Marca()),
        Em(42, 98, Consignatario()),
        Em(43, 35, OrigemForaDoMetodoC()),
    };
    // Cells are evaluated in table order, so this one has to go in after the origin and before the
    // shipper, whose rule runs next.
    if (sif == SifNoRodapeVesmira::ReabreAntesDoEmbarcador) t.push_back(Em(43, 95, ReabreSif()));
    t.insert(t.end(), {
                          Em(43, 95, DesdobradoOu(&TF_CertificadoInspecao::edtEmbarcador, EmbarcadorDoDocumento())),
                          Em(44, 28, Campo("MEIO_TRANSPORTE")),
                          Em(44, 93, Destino()),
                          Em(45, 43, HoraLacre()),
                          Em(46, 25, Campo("NUMERO_LACRE")),
                          Em(47, 94, Vias(Copias::SoAcimaDeZero)),
                          NaData(51, 67, CidadeDaLinha(), 24),
                          NaData(51, 115, Dia()),
                          NaData(51, 124, Mes()),
                          NaData(51, 152, Ano(FormatoAno::QuatroDigitos)),
                      });
    return t;
}

}  // namespace certificados::compacto
