SET client_min_messages = warning;
-- Every ERP user works through the group role: tables and views read and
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
