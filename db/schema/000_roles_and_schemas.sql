SET client_min_messages = warning;
-- Roles of the ERP (cluster-wide, so this file tolerates their existence):
--   zavro_user      the application role: holds every grant of the ERP schemas.
--                   No login is a member of it; a session takes it only after
--                   proving the application's secret (003_application_role_gate.sql).
--   zavro_login     ERP users: login roles with upper-case names, members of
--                   this role, which grants nothing by itself.
--   zavro_admin     administrators: the only writers of the users' rights.
--   zavro_rotina    owner of the server routines that act for the user with
--                   checks of their own (they read the stored credentials,
--                   move an order between companies).
--   zavro_portaria  owner of the gate: hands zavro_user to a session that
--                   proved the secret and takes it back when its transaction ends.
DO $$
DECLARE r text;
BEGIN
  FOREACH r IN ARRAY ARRAY['zavro_user', 'zavro_login', 'zavro_admin', 'zavro_rotina', 'zavro_portaria'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
      EXECUTE format('CREATE ROLE %I NOLOGIN', r);
    END IF;
  END LOOP;
END$$;
GRANT zavro_user TO zavro_rotina;
GRANT zavro_user TO zavro_portaria WITH ADMIN OPTION;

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
