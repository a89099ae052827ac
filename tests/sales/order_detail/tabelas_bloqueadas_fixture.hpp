#pragma once
// Price tables judged blocked by their latest occurrence, shared by the
// header's price-table entry and the header's save so that both read the
// same rows. Keys differ from numbers, and number 8 is held by two
// companies: key 41 (number 4, company 1) is blocked; key 81 (number 8,
// company 1) was blocked and is free since; key 82 (number 8, company 2) is
// blocked; key 91 (number 9, company 1) has no occurrence. The occurrences
// name their table by its key only. Representative 7 sells every one.
#include <string>
#include <vector>

namespace detalhepedido {

inline constexpr const char* kTabelasBloqueadas = R"SQL(
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, codigo_empresa)
VALUES (41, 4, 'QUATRO BLOQUEADA', 'UN', 1), (81, 8, 'OITO LIVRE', 'UN', 1), (82, 8, 'OITO BLOQUEADA', 'UN', 2),
       (91, 9, 'NOVE', 'UN', 1);
INSERT INTO zavro_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco, numero_tabela)
VALUES (7, 41, 4), (7, 81, 8), (7, 82, 8), (7, 91, 9);
INSERT INTO zavro_ven.ocorrencia_tabela_preco (sequencial_tabela_preco, data, situacao) VALUES
  (41, '2026-01-01', 'A'), (41, '2026-02-01', 'B'),
  (81, '2026-01-01', 'B'), (81, '2026-02-01', 'A'),
  (82, '2026-02-01', 'B');
)SQL";

struct CasoTabelaBloqueada {
    const char* nome;
    const char* numero;
    int descentralizada;  // tabela_preco_descentralizada of company 1
    bool bloqueada;
    double chave;  // the table the number names for company 1
};

inline const std::vector<CasoTabelaBloqueada>& CasosTabelaBloqueada() {
    static const std::vector<CasoTabelaBloqueada> casos = {
        {"bloqueada na última ocorrência", "4", 0, true, 41},
        {"desbloqueada depois", "8", 0, false, 81},
        {"número de duas empresas, tabelas por empresa", "8", 1, false, 81},
        {"sem ocorrência", "9", 0, false, 91},
    };
    return casos;
}

}  // namespace detalhepedido
