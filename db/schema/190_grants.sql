SET client_min_messages = warning;
-- Every ERP session works through the application role: tables and views read and
-- written, sequences drawn. Re-run after any script that adds objects (the
-- file name sorts after the schema files).
DO $$
DECLARE s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['zavro', 'zavro_ven', 'zavro_fin', 'zavro_mat', 'zavro_rh', 'zavro_fis',
                           'zavro_nfe', 'zavro_pcp', 'zavro_pec', 'zavro_fro'] LOOP
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO zavro_user', s);
    EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO zavro_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO zavro_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO zavro_user', s);
  END LOOP;
END$$;

-- The users' rights are written by administrators only: an ERP user reads
-- them and keeps just the preference the stock query stores in its own row.
REVOKE INSERT, UPDATE, DELETE ON zavro_rh.funcionario, zavro.permissao_empresa FROM zavro_user;
GRANT UPDATE (base_estoque_comercial) ON zavro_rh.funcionario TO zavro_user;
GRANT USAGE ON SCHEMA zavro, zavro_rh TO zavro_admin;
GRANT SELECT, INSERT, UPDATE, DELETE ON zavro_rh.funcionario, zavro.permissao_empresa TO zavro_admin;

-- Stored credentials (the e-invoice gateway's passwords, the payment API's
-- password and token) are not readable by an ERP user's SELECT: zavro_user
-- reads every other column of their tables, and the routines owned by
-- zavro_rotina hand a credential to the layer that sends it. A column added to
-- one of these tables later is granted by the event trigger below.
CREATE OR REPLACE FUNCTION zavro.protege_credenciais() RETURNS void
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  t record;
  v_colunas text;
BEGIN
  FOR t IN SELECT v.tabela, v.credenciais
             FROM (VALUES ('zavro_nfe.parametros', ARRAY['edoc_senha']),
                          ('zavro_fis.empresa', ARRAY['edoc_senha']),
                          ('zavro_mat.integracao_api', ARRAY['senha', 'token'])) v(tabela, credenciais)
            WHERE to_regclass(v.tabela) IS NOT NULL LOOP
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO v_colunas
      FROM pg_attribute a
     WHERE a.attrelid = t.tabela::regclass AND a.attnum > 0 AND NOT a.attisdropped
       AND a.attname <> ALL (t.credenciais::name[]);
    EXECUTE format('REVOKE SELECT ON %s FROM zavro_user', t.tabela);
    EXECUTE format('GRANT SELECT (%s) ON %s TO zavro_user', v_colunas, t.tabela);
    EXECUTE format('GRANT SELECT ON %s TO zavro_rotina', t.tabela);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION zavro.protege_credenciais() FROM PUBLIC;
SELECT zavro.protege_credenciais();

CREATE OR REPLACE FUNCTION zavro.protege_credenciais_apos_ddl() RETURNS event_trigger
  LANGUAGE plpgsql SET search_path = pg_catalog
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands() c
              WHERE c.objid IN (to_regclass('zavro_nfe.parametros'), to_regclass('zavro_fis.empresa'),
                                to_regclass('zavro_mat.integracao_api'))) THEN
    PERFORM zavro.protege_credenciais();
  END IF;
END
$$;
REVOKE ALL ON FUNCTION zavro.protege_credenciais_apos_ddl() FROM PUBLIC;
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_event_trigger WHERE evtname = 'protege_credenciais') THEN
    CREATE EVENT TRIGGER protege_credenciais ON ddl_command_end WHEN TAG IN ('ALTER TABLE')
      EXECUTE FUNCTION zavro.protege_credenciais_apos_ddl();
  END IF;
END$$;
