SET client_min_messages = warning;
-- Group role holding every grant of the ERP; ERP users are login roles with
-- upper-case names that are members of it. Roles are cluster-wide, so this
-- file tolerates their existence.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zavro_user') THEN
    CREATE ROLE zavro_user NOLOGIN;
  END IF;
END$$;

CREATE SCHEMA IF NOT EXISTS zavro;
CREATE SCHEMA IF NOT EXISTS zavro_ven;
CREATE SCHEMA IF NOT EXISTS zavro_fin;
CREATE SCHEMA IF NOT EXISTS zavro_mat;
CREATE SCHEMA IF NOT EXISTS zavro_rh;
CREATE SCHEMA IF NOT EXISTS zavro_fis;
CREATE SCHEMA IF NOT EXISTS zavro_nfe;
CREATE SCHEMA IF NOT EXISTS zavro_pcp;
CREATE SCHEMA IF NOT EXISTS zavro_pec;
CREATE SCHEMA IF NOT EXISTS zavro_fro;

GRANT USAGE ON SCHEMA zavro, zavro_ven, zavro_fin, zavro_mat, zavro_rh, zavro_fis,
                      zavro_nfe, zavro_pcp, zavro_pec, zavro_fro TO zavro_user;

-- Oracle's one-row table, on every search path.
CREATE OR REPLACE VIEW public.dual AS SELECT 'X'::varchar(1) AS dummy;
GRANT SELECT ON public.dual TO zavro_user;
