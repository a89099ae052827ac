SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_LIBERACAO_PRECO: the batch price release's write of one
-- product.

-- GRAVA_LIBERACAO_PRODUTO: stores the release of one product for a header
-- (company, representative, client, table, payment term) and a validity.
-- A released price of 0 writes nothing. Otherwise the header's releases of
-- the product whose validity (data_vencimento up to data_vencimento_final,
-- or that one day) holds both given days take the new prices, quantity,
-- validity and switches; when there is none, one release is inserted under
-- p_id_liberacao_preco. A term of 0 is stored empty and an empty stored term
-- matches 0; a chain release (p_rede = 1) stores no quantity. Returns how
-- many releases were written. The caller commits.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_liberacao_preco__grava_liberacao_produto(
    p_id_liberacao_preco            numeric,
    p_codigo_cliente                numeric,
    p_codigo_empresa                numeric,
    p_codigo_representante          numeric,
    p_sequencial_tabela_preco       numeric,
    p_sequencial_condicao_pagamento numeric,
    p_sequencial_produto            numeric,
    p_preco_anterior                numeric,
    p_preco_liberado                numeric,
    p_peso_minimo_liberacao         numeric,
    p_comissao                      numeric,
    p_altera_comissao               numeric,
    p_venda_liberada                numeric,
    p_data_vencimento               timestamp,
    p_data_vencimento_final         timestamp,
    p_rede                          numeric,
    p_liberado_preco_fora_alcada    numeric) RETURNS numeric
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  escritas numeric := 0;
  condicao numeric := NULLIF(COALESCE(p_sequencial_condicao_pagamento, 0), 0);
  quantidade numeric := CASE WHEN COALESCE(p_rede, 0) = 1 THEN NULL ELSE p_peso_minimo_liberacao END;
BEGIN
  IF COALESCE(p_preco_liberado, 0) = 0 THEN
    RETURN 0;
  END IF;
  UPDATE zavro_ven.liberacao_preco l
     SET preco_anterior = p_preco_anterior,
         preco_liberado = p_preco_liberado,
         peso_minimo_liberacao = quantidade,
         data_vencimento = p_data_vencimento,
         data_vencimento_final = p_data_vencimento_final,
         comissao = p_comissao,
         altera_comissao = p_altera_comissao,
         rede = p_rede,
         venda_liberada = p_venda_liberada,
         liberado_preco_fora_alcada = p_liberado_preco_fora_alcada
   WHERE l.sequencial_produto = p_sequencial_produto
     AND l.codigo_empresa = p_codigo_empresa
     AND l.codigo_representante = p_codigo_representante
     AND l.codigo_cliente = p_codigo_cliente
     AND l.sequencial_tabela_preco = p_sequencial_tabela_preco
     AND COALESCE(l.sequencial_condicao_pagamento, 0) = COALESCE(condicao, 0)
     AND CAST(p_data_vencimento AS date) BETWEEN CAST(l.data_vencimento AS date)
                                             AND CAST(COALESCE(l.data_vencimento_final, l.data_vencimento) AS date)
     AND CAST(p_data_vencimento_final AS date) BETWEEN CAST(l.data_vencimento AS date)
                                             AND CAST(COALESCE(l.data_vencimento_final, l.data_vencimento) AS date);
  GET DIAGNOSTICS escritas = ROW_COUNT;
  IF escritas > 0 THEN
    RETURN escritas;
  END IF;
  INSERT /*PRG #6575*/ INTO zavro_ven.liberacao_preco
    (id_liberacao_preco, codigo_cliente, codigo_empresa, codigo_representante, sequencial_tabela_preco,
     sequencial_condicao_pagamento, sequencial_produto, preco_anterior, preco_liberado, peso_minimo_liberacao,
     data_vencimento, data_vencimento_final, comissao, altera_comissao, rede, venda_liberada,
     liberado_preco_fora_alcada)
  VALUES
    (p_id_liberacao_preco, p_codigo_cliente, p_codigo_empresa, p_codigo_representante, p_sequencial_tabela_preco,
     condicao, p_sequencial_produto, p_preco_anterior, p_preco_liberado, quantidade,
     p_data_vencimento, p_data_vencimento_final, p_comissao, p_altera_comissao, p_rede, p_venda_liberada,
     p_liberado_preco_fora_alcada);
  RETURN 1;
END
$$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_liberacao_preco__grava_liberacao_produto(
  numeric, numeric, numeric, numeric, numeric, numeric, numeric, numeric, numeric, numeric, numeric, numeric,
  numeric, timestamp, timestamp, numeric, numeric) TO zavro_user;
