SET client_min_messages = warning;
-- An empty text is NULL, as on the server the ERP was written for: no text
-- column of the ERP schemas holds ''. Each text column (text, varchar, char)
-- gets a check "nao_vazio_<column>" that refuses '', so every NVL, COALESCE
-- and IS NULL of the statements and routines behaves as written, whoever
-- wrote the row. The libraries already send an empty text as NULL; a plain
-- SQL writer that sends '' gets the check's error instead of a row that no
-- IS NULL would find. docs/regras-de-portabilidade.md says why a check (and
-- not a trigger that turns '' into NULL).
--
-- This file runs before any table is made: the event trigger below gives
-- every table that a later file creates or alters (a column added, a type
-- changed) its checks at once, so a later schema file needs nothing of its
-- own. Run over an existing database, it also covers the tables already
-- there, turning their stored '' into NULL first.

-- Adds the missing checks of one table in one statement (one scan of its
-- rows); a table of another schema is left alone.
CREATE OR REPLACE FUNCTION zavro.recusa_texto_vazio(tabela regclass) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  colunas text[];
  limpa text;
  checa text;
BEGIN
  SELECT array_agg(a.attname ORDER BY a.attnum)
    INTO colunas
    FROM pg_class c
    JOIN pg_namespace ns ON ns.oid = c.relnamespace
    JOIN pg_attribute a ON a.attrelid = c.oid
   WHERE c.oid = tabela AND c.relkind IN ('r', 'p') AND ns.nspname LIKE 'zavro%'
     AND a.attnum > 0 AND NOT a.attisdropped
     AND a.atttypid IN ('text'::regtype, 'varchar'::regtype, 'bpchar'::regtype)
     AND NOT EXISTS (SELECT 1 FROM pg_constraint k
                      WHERE k.conrelid = c.oid AND k.contype = 'c'
                        AND k.conname = left('nao_vazio_' || a.attname, 63));
  IF colunas IS NULL THEN RETURN; END IF;

  SELECT string_agg(format('%1$I = NULLIF(%1$I, %2$L)', col, ''), ', '),
         string_agg(format('ADD CONSTRAINT %I CHECK (%I <> %L)', left('nao_vazio_' || col, 63), col, ''), ', ')
    INTO limpa, checa
    FROM unnest(colunas) AS col;
  -- The checks' own ALTER TABLE must not come back here.
  PERFORM set_config('zavro.recusando_texto_vazio', 'on', true);
  EXECUTE format('UPDATE %s SET %s WHERE %s', tabela, limpa,
                 (SELECT string_agg(format('%I = %L', col, ''), ' OR ') FROM unnest(colunas) AS col));
  EXECUTE format('ALTER TABLE %s %s', tabela, checa);
  PERFORM set_config('zavro.recusando_texto_vazio', 'off', true);
END
$$;
REVOKE ALL ON FUNCTION zavro.recusa_texto_vazio(regclass) FROM PUBLIC;

CREATE OR REPLACE FUNCTION zavro.recusa_texto_vazio_ddl() RETURNS event_trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  tabela oid;
BEGIN
  IF current_setting('zavro.recusando_texto_vazio', true) = 'on' THEN RETURN; END IF;
  FOR tabela IN
    SELECT DISTINCT objid FROM pg_event_trigger_ddl_commands()
     WHERE classid = 'pg_class'::regclass AND object_type = 'table' AND schema_name LIKE 'zavro%'
  LOOP
    PERFORM zavro.recusa_texto_vazio(tabela::regclass);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION zavro.recusa_texto_vazio_ddl() FROM PUBLIC;

DO $$
BEGIN
  CREATE EVENT TRIGGER recusa_texto_vazio ON ddl_command_end
    WHEN TAG IN ('CREATE TABLE', 'ALTER TABLE', 'CREATE TABLE AS', 'SELECT INTO')
    EXECUTE FUNCTION zavro.recusa_texto_vazio_ddl();
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;

-- The tables made before this file (a database built before the rule).
DO $$
DECLARE
  tabela oid;
BEGIN
  FOR tabela IN
    SELECT c.oid FROM pg_class c JOIN pg_namespace ns ON ns.oid = c.relnamespace
     WHERE ns.nspname LIKE 'zavro%' AND c.relkind IN ('r', 'p')
  LOOP
    PERFORM zavro.recusa_texto_vazio(tabela::regclass);
  END LOOP;
END $$;
