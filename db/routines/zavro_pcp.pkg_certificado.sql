SET client_min_messages = warning;
-- ZAVRO_PCP.PKG_CERTIFICADO: marks the production lots printed on a sanitary
-- certificate or transit guide with the document's kind and number.

-- MARCA_LOTES: every entry lot of the items of the orders `p_pedidos` (order
-- item -> order-item lot -> entry lot), of the products `p_produtos` (NULL:
-- every product), whose inspection code is the inspection number of its
-- order's company gets the kind ("C" certificate, "G" guide) and the number;
-- lots of other inspection services keep theirs. Returns how many lots were
-- marked. Runs in the caller's transaction and commits nothing. The two
-- marks below are this one over their orders and products.
CREATE OR REPLACE FUNCTION zavro_pcp.pkg_certificado__marca_lotes(
    p_pedidos          numeric[],
    p_produtos         numeric[],
    p_tipo_documento   varchar,
    p_numero_documento numeric) RETURNS integer
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  marcados integer;
BEGIN
  UPDATE zavro_pcp.lote_entrada le
     SET tipo_documento = p_tipo_documento,
         numero_documento = p_numero_documento
   WHERE le.id_lote_entrada IN (
         SELECT le2.id_lote_entrada
           FROM zavro_fis.empresa e,
                zavro_ven.pedido p,
                zavro_ven.item_pedido ip,
                zavro_ven.item_pedido_lote ipl,
                zavro_pcp.lote_entrada le2
          WHERE e.codigo_empresa = p.codigo_empresa
            AND p.sequencial_pedido = ip.sequencial_pedido
            AND ip.sequencial_item_pedido = ipl.sequencial_item_pedido
            AND ipl.id_item_pedido_lote = le2.id_item_pedido_lote
            AND e.sif::text = le2.codigo_sif
            AND ip.sequencial_pedido = ANY (p_pedidos)
            AND (p_produtos IS NULL OR ip.sequencial_produto = ANY (p_produtos)));
  GET DIAGNOSTICS marcados = ROW_COUNT;
  RETURN marcados;
END
$$;

REVOKE ALL ON FUNCTION zavro_pcp.pkg_certificado__marca_lotes(numeric[], numeric[], varchar, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro_pcp.pkg_certificado__marca_lotes(numeric[], numeric[], varchar, numeric) TO zavro_user;

-- MARCA_LOTES_ITEM: the lots of the order's items for the product (a NULL
-- order or product marks nothing).
CREATE OR REPLACE FUNCTION zavro_pcp.pkg_certificado__marca_lotes_item(
    p_sequencial_pedido  numeric,
    p_sequencial_produto numeric,
    p_tipo_documento     varchar,
    p_numero_documento   numeric) RETURNS integer
  LANGUAGE sql VOLATILE SET search_path = pg_catalog
AS $$
  SELECT zavro_pcp.pkg_certificado__marca_lotes(ARRAY[p_sequencial_pedido], ARRAY[p_sequencial_produto],
                                               p_tipo_documento, p_numero_documento);
$$;

REVOKE ALL ON FUNCTION zavro_pcp.pkg_certificado__marca_lotes_item(numeric, numeric, varchar, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro_pcp.pkg_certificado__marca_lotes_item(numeric, numeric, varchar, numeric) TO zavro_user;

-- MARCA_LOTES_PEDIDOS: the lots of every item of the document's orders at
-- once, the orders the caller's session holds in key 0 of ZAVRO.CLAUSULA_IN
-- (the compact layouts mark all their lots before they print).
CREATE OR REPLACE FUNCTION zavro_pcp.pkg_certificado__marca_lotes_pedidos(
    p_tipo_documento   varchar,
    p_numero_documento numeric) RETURNS integer
  LANGUAGE sql VOLATILE SET search_path = pg_catalog
AS $$
  SELECT zavro_pcp.pkg_certificado__marca_lotes(ARRAY(SELECT c.numero FROM zavro.clausula_in c WHERE c.chave = 0),
                                               NULL, p_tipo_documento, p_numero_documento);
$$;

REVOKE ALL ON FUNCTION zavro_pcp.pkg_certificado__marca_lotes_pedidos(varchar, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro_pcp.pkg_certificado__marca_lotes_pedidos(varchar, numeric) TO zavro_user;

-- PROXIMO_NUMERO_DOCUMENTO: takes the number of the next certificate ("C")
-- or guide ("G"): one after the last number taken for that kind, and never
-- at or below a number already written into the production lots of that
-- kind. The number is taken from the kind's counter, not derived from the
-- lots: a document that marks no lot still uses its number. Taking it locks
-- the kind's counter until the caller's transaction ends, so two prints at
-- once never take the same number: the second waits, then takes the next.
-- A print that rolls back gives its number back; outside a transaction the
-- number is taken for good at once.
CREATE OR REPLACE FUNCTION zavro_pcp.pkg_certificado__proximo_numero_documento(
    p_tipo_documento varchar) RETURNS numeric
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  proximo numeric;
BEGIN
  IF p_tipo_documento IS NULL THEN
    RAISE EXCEPTION 'tipo de documento não informado';
  END IF;
  -- the highest number already on the lots counts when it is past the counter
  -- (lots marked before the counter existed, or written by hand)
  INSERT INTO zavro_pcp.numero_documento_certificado AS n (tipo_documento, ultimo_numero)
  SELECT p_tipo_documento, coalesce(max(le.numero_documento), 0) + 1
    FROM zavro_pcp.lote_entrada le
   WHERE le.tipo_documento = p_tipo_documento
  ON CONFLICT (tipo_documento) DO UPDATE
     SET ultimo_numero = greatest(n.ultimo_numero + 1, excluded.ultimo_numero)
  RETURNING n.ultimo_numero INTO proximo;
  RETURN proximo;
END
$$;

REVOKE ALL ON FUNCTION zavro_pcp.pkg_certificado__proximo_numero_documento(varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro_pcp.pkg_certificado__proximo_numero_documento(varchar) TO zavro_user;
