SET client_min_messages = warning;
-- Order approvals and expedition: the registry cache keeps one row per tax id
-- and state, and an order knows where it is dispatched from.

-- Two sessions caching the same pair at once would both find nothing to
-- replace and both insert: a unique key makes the writer's upsert meet the
-- other's row instead. Empty values travel as NULL, so NULLs count as equal.
-- Pairs cached twice before the key existed keep only their newest row.
DELETE FROM zavro.cache_cadastro velho
 USING zavro.cache_cadastro novo
 WHERE velho.cnpj IS NOT DISTINCT FROM novo.cnpj
   AND velho.uf IS NOT DISTINCT FROM novo.uf
   AND (coalesce(velho.data, '-infinity'), velho.ctid) < (coalesce(novo.data, '-infinity'), novo.ctid);
CREATE UNIQUE INDEX IF NOT EXISTS cache_cadastro_par ON zavro.cache_cadastro (cnpj, uf) NULLS NOT DISTINCT;

ALTER TABLE zavro_ven.pedido
  ADD COLUMN IF NOT EXISTS local_expedicao varchar;
