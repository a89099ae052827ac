SET client_min_messages = warning;
-- The application role's barrier. An ERP login holds no privilege of its own:
-- a session gets those of zavro_user only after it proves the application's
-- secret, a deployment setting of the host and of the libraries, checked here
-- against its bcrypt hash. PostgreSQL has no password-protected role, and a
-- member of a role may always SET ROLE to it, so no login is ever a lasting
-- member of zavro_user: the gate grants the membership inside the proving
-- transaction, the session switches to the role (SET ROLE, kept for the rest
-- of the session), and a deferred trigger takes the membership back before the
-- transaction commits. No other session ever sees the login as a member, and
-- the session itself keeps the role it switched to. The session user stays the
-- ERP login: USER is session_user everywhere (current_user is zavro_user).
-- core/host/README.md gives the reasons for this form.

-- Logins that were members of zavro_user before the barrier become ERP users
-- of the new kind: members of zavro_login, no longer of zavro_user.
DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT m.rolname
             FROM pg_auth_members am JOIN pg_roles m ON m.oid = am.member
            WHERE am.roleid = (SELECT oid FROM pg_roles WHERE rolname = 'zavro_user')
              AND m.rolcanlogin AND NOT m.rolsuper LOOP
    EXECUTE format('GRANT zavro_login TO %I', r.rolname);
    EXECUTE format('REVOKE zavro_user FROM %I', r.rolname);
  END LOOP;
END$$;

CREATE SCHEMA IF NOT EXISTS zavro_acesso AUTHORIZATION zavro_portaria;
-- Any login reaches the gate, which says why it refuses one that is not an
-- ERP user; nothing else of the schema is open to it.
GRANT USAGE ON SCHEMA zavro_acesso TO PUBLIC;

-- bcrypt comes from pgcrypto (shipped with the PostgreSQL server package).
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA zavro_acesso;
DO $$
BEGIN
  IF (SELECT n.nspname FROM pg_extension x JOIN pg_namespace n ON n.oid = x.extnamespace
       WHERE x.extname = 'pgcrypto') <> 'zavro_acesso' THEN
    RAISE EXCEPTION 'pgcrypto está instalado em outro esquema; mova-o com ALTER EXTENSION pgcrypto SET SCHEMA zavro_acesso';
  END IF;
END$$;

-- The secret's hash: one row, read by the gate's owner only.
CREATE TABLE IF NOT EXISTS zavro_acesso.segredo_aplicacao (
  unico       boolean PRIMARY KEY DEFAULT true CHECK (unico),
  hash        text NOT NULL,
  definido_em timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE zavro_acesso.segredo_aplicacao OWNER TO zavro_portaria;
REVOKE ALL ON zavro_acesso.segredo_aplicacao FROM PUBLIC;

-- Memberships handed out by the gate, each taken back when its transaction ends.
CREATE TABLE IF NOT EXISTS zavro_acesso.papel_concedido (
  membro name NOT NULL
);
ALTER TABLE zavro_acesso.papel_concedido OWNER TO zavro_portaria;
REVOKE ALL ON zavro_acesso.papel_concedido FROM PUBLIC;

-- Whether p_segredo is the application's secret (false while none is set).
CREATE OR REPLACE FUNCTION zavro_acesso.confere_segredo(p_segredo text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, zavro_acesso
AS $$
  SELECT COALESCE((SELECT zavro_acesso.crypt(p_segredo, s.hash) = s.hash FROM zavro_acesso.segredo_aplicacao s), false)
$$;
ALTER FUNCTION zavro_acesso.confere_segredo(text) OWNER TO zavro_portaria;
REVOKE ALL ON FUNCTION zavro_acesso.confere_segredo(text) FROM PUBLIC;

-- Sets the secret (its bcrypt hash is kept). For the administrator of the
-- database, who passes it as a bound value or with statement logging off.
CREATE OR REPLACE FUNCTION zavro_acesso.define_segredo(p_segredo text) RETURNS void
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, zavro_acesso
AS $$
BEGIN
  IF p_segredo IS NULL OR length(p_segredo) < 16 THEN
    RAISE EXCEPTION USING ERRCODE = '22023',
      MESSAGE = 'O segredo da aplicação precisa ter ao menos 16 caracteres.';
  END IF;
  INSERT INTO zavro_acesso.segredo_aplicacao (unico, hash)
  VALUES (true, zavro_acesso.crypt(p_segredo, zavro_acesso.gen_salt('bf', 8)))
  ON CONFLICT (unico) DO UPDATE SET hash = EXCLUDED.hash, definido_em = now();
END
$$;
ALTER FUNCTION zavro_acesso.define_segredo(text) OWNER TO zavro_portaria;
REVOKE ALL ON FUNCTION zavro_acesso.define_segredo(text) FROM PUBLIC;

-- Makes the session user a member of zavro_user until the current
-- transaction ends, once it proved the secret. Refused to a login that is not
-- an ERP user and to a wrong or missing secret; the refusal never holds it.
CREATE OR REPLACE FUNCTION zavro_acesso.concede_papel(p_segredo text) RETURNS void
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, zavro_acesso
AS $$
DECLARE
  v_membro oid := (SELECT oid FROM pg_roles WHERE rolname = session_user);
BEGIN
  IF NOT pg_has_role(session_user, 'zavro_login', 'MEMBER') THEN
    RAISE EXCEPTION USING ERRCODE = '28000',
      MESSAGE = format('O usuário %s não tem o papel zavro_user.', session_user);
  END IF;
  IF NOT zavro_acesso.confere_segredo(p_segredo) THEN
    RAISE EXCEPTION USING ERRCODE = '28P01', MESSAGE = 'Senha do papel zavro_user ausente ou inválida.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_auth_members
                  WHERE roleid = (SELECT oid FROM pg_roles WHERE rolname = 'zavro_user') AND member = v_membro) THEN
    EXECUTE format('GRANT zavro_user TO %I', session_user);
    INSERT INTO zavro_acesso.papel_concedido (membro) VALUES (session_user);
  END IF;
END
$$;
ALTER FUNCTION zavro_acesso.concede_papel(text) OWNER TO zavro_portaria;
GRANT EXECUTE ON FUNCTION zavro_acesso.concede_papel(text) TO PUBLIC;

CREATE OR REPLACE FUNCTION zavro_acesso.revoga_papel_concedido() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, zavro_acesso
AS $$
BEGIN
  EXECUTE format('REVOKE zavro_user FROM %I', NEW.membro);
  DELETE FROM zavro_acesso.papel_concedido WHERE membro = NEW.membro;
  RETURN NULL;
END
$$;
ALTER FUNCTION zavro_acesso.revoga_papel_concedido() OWNER TO zavro_portaria;
REVOKE ALL ON FUNCTION zavro_acesso.revoga_papel_concedido() FROM PUBLIC;

-- Deferred to the end of the transaction: a rollback undoes the grant by
-- itself, a commit runs this first.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_trigger
                  WHERE tgname = 'revoga_ao_fim_da_transacao'
                    AND tgrelid = 'zavro_acesso.papel_concedido'::regclass) THEN
    CREATE CONSTRAINT TRIGGER revoga_ao_fim_da_transacao
      AFTER INSERT ON zavro_acesso.papel_concedido
      DEFERRABLE INITIALLY DEFERRED
      FOR EACH ROW EXECUTE FUNCTION zavro_acesso.revoga_papel_concedido();
  END IF;
END$$;

-- What the host and the libraries call on a connection of their own, with the
-- secret bound: the session becomes zavro_user for the rest of its life (or
-- until the enclosing transaction rolls back). Runs with the caller's rights,
-- as only the caller can switch its own role.
CREATE OR REPLACE FUNCTION zavro_acesso.habilita_aplicacao(p_segredo text) RETURNS void
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
BEGIN
  PERFORM zavro_acesso.concede_papel(p_segredo);
  PERFORM set_config('role', 'zavro_user', false);
END
$$;
GRANT EXECUTE ON FUNCTION zavro_acesso.habilita_aplicacao(text) TO PUBLIC;
