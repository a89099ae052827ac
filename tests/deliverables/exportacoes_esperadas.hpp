/*
 * Supplies one constant table that two suites read from different sides. The symbol table test
 * takes just the first name of each pair and compares it with what the built library exports. The
 * table test uses both: it finds the export by the first name, calls it and expects the routine
 * with the second name to have been reached. Because the names are typed independently, a change
 * to the library's list fails these tests until it is repeated here.
 */
#pragma once
// The print exports of Dovrantis and the layout routine each must reach,
// written out here rather than taken from the library's own list.
#include <array>
#include <string_view>
#include <utility>

namespace teste_bibliotecas {

// Names are compared exactly, including case, and the second cannot be derived from the first:
// "ex_impressao_guia_transito_sandrovelbeef" reaches ImprimeGuiaTransitoSandrovel, and some
// exports mix "ex_" with capitals. Routine names stand without a namespace, since the table test
// cuts everything up to the last colon. The size is explicit: a 39th row does not compile until 38
// is raised, and the total of 41 in the symbol test must then rise too. A row removed without
// lowering it leaves a pair of empty names, which matches no export.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 38> kExportacoesImpressao{{
    {"ex_impressao_certificado_sanitario_avulso_sandrovel", "ImprimeCertificadoSanitarioAvulsoSandrovel"},
    {"ex_impressao_certificado_sanitario_brontal", "ImprimeCertificadoSanitarioBrontal"},
    {"ex_impressao_certificado_sanitario_calbrio", "ImprimeCertificadoSanitarioCalbrio"},
    {"ex_impressao_certificado_sanitario_calbrio_narvic", "ImprimeCertificadoSanitarioCalbrioNarvic"},
    {"ex_impressao_certificado_sanitario_calbrio_oltruva", "ImprimeCertificadoSanitarioCalbrioOltruva"},
    {"ex_ImpressaoCertificadoSanitarioCalbrioVellos", "ImprimeCertificadoSanitarioCalbrioVellos"},
    {"ex_impressao_certificado_sanitario_colvado", "ImprimeCertificadoSanitarioColvado"},
    {"ex_impressao_certificado_sanitario_halvern", "ImprimeCertificadoSanitarioHalvern"},
    {"ex_impressao_certificado_sanitario_korrim_alimentos", "ImprimeCertificadoSanitarioKorrimAlimentos"},
    {"ex_impressao_certificado_sanitario_mirandel", "ImprimeCertificadoSanitarioMirandel"},
    {"ex_impressao_certificado_sanitario_pellardo", "ImprimeCertificadoSanitarioPellardo"},
    {"ex_impressao_certificado_sanitario_pellardonorte", "ImprimeCertificadoSanitarioPellardoNorte"},
    {"ex_impressao_certificado_sanitario_quessan", "ImprimeCertificadoSanitarioQuessan"},
    {"ex_impressao_certificado_sanitario_ravelost", "ImprimeCertificadoSanitarioRavelost"},
    {"ex_impressao_certificado_sanitario_sandrovel", "ImprimeCertificadoSanitarioSandrovel"},
    {"ex_impressao_certificado_sanitario_trenvik", "ImprimeCertificadoSanitarioTrenvik"},
    {"ex_impressao_certificado_sanitario_trenvik_para", "ImprimeCertificadoSanitarioTrenvikPara"},
    {"ex_impressao_certificado_sanitario_vesmira", "ImprimeCertificadoSanitarioVesmira"},
    {"ex_impressao_guia_transito_avulso_sandrovel", "ImprimeGuiaTransitoAvulsoSandrovel"},
    {"ex_impressao_guia_transito_calbrio", "ImprimeGuiaTransitoCalbrio"},
    {"ex_impressao_guia_transito_calbrio_narvic", "ImprimeGuiaTransitoCalbrioNarvic"},
    {"ex_ImpressaoGuiaTransitoCalbrioVellos", "ImprimeGuiaTransitoCalbrioVellos"},
    {"ex_impressao_guia_transito_dravoni", "ImprimeGuiaTransitoDravoni"},
    {"ex_impressao_guia_transito_estulla", "ImprimeGuiaTransitoEstulla"},
    {"ex_impressao_guia_transito_halvern", "ImprimeGuiaTransitoHalvern"},
    {"ex_impressao_guia_transito_korrim_alimentos", "ImprimeGuiaTransitoKorrimAlimentos"},
    {"ex_impressao_guia_transito_lustrek", "ImprimeGuiaTransitoLustrek"},
    {"ex_impressao_guia_transito_mirandel", "ImprimeGuiaTransitoMirandel"},
    {"ex_impressao_guia_transito_pellardo", "ImprimeGuiaTransitoPellardo"},
    {"ex_impressao_guia_transito_pellardonorte", "ImprimeGuiaTransitoPellardoNorte"},
    {"ex_ImpressaoGuiaTransitoPenvard", "ImprimeGuiaTransitoPenvard"},
    {"ex_impressao_guia_transito_penvard_ferrolta", "ImprimeGuiaTransitoPenvardFerrolta"},
    {"ex_ImpressaoGuiaTransitoQuessan", "ImprimeGuiaTransitoQuessan"},
    {"ex_impressao_guia_transito_sandrovelbeef", "ImprimeGuiaTransitoSandrovel"},
    {"ex_impressao_guia_transito_trenvik", "ImprimeGuiaTransitoTrenvik"},
    {"ex_impressao_guia_transito_trenvik_para", "ImprimeGuiaTransitoTrenvikPara"},
    {"ex_impressao_guia_transito_vellos", "ImprimeGuiaTransitoVellos"},
    {"ex_impressao_guia_transito_vesmira", "ImprimeGuiaTransitoVesmira"},
}};

}  // namespace teste_bibliotecas
