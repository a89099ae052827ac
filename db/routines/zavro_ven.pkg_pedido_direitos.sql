SET client_min_messages = warning;
-- The rights the order screens check before they change an order, checked
-- again by the server on the order row itself, so that a session that passed
-- the application's barrier still cannot do by hand what its user may not do
-- on the screens:
--   cancelling (situation "C")          needs FUNCIONARIO.CANCELAR_PEDIDO = 1,
--                                       except when the card payment's answer
--                                       cancels an order with a payment link
--                                       (the same write stores the refused or
--                                       voided card situation, "R" or "C");
--   releasing the registry check ("F")  needs FUNCIONARIO.LIBERA_PEDIDO_SEM_SINTEGRA = 1,
--                                       except on an order that re-invoices a
--                                       return bulletin, which the bulletin's
--                                       entry releases on the user's answer;
--   moving to another company           needs both companies among the user's
--                                       (ZAVRO.PERMISSAO_EMPRESA).
-- The user is the ERP login (session_user). A superuser (the scripts, the
-- administrator) and the routines owned by zavro_rotina, which check their own
-- rights (the move between companies), are not asked. Each trigger fires only
-- when its column really changes to the guarded value, so other writes of the
-- order pay nothing.

-- The session's user is one the checks below skip.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido_direitos__dispensado() RETURNS boolean
  LANGUAGE sql STABLE SET search_path = pg_catalog
AS $$
  SELECT current_user = 'zavro_rotina'
      OR COALESCE((SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = current_user), false)
$$;

-- FUNCIONARIO's right column of the session's user is 1.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido_direitos__tem_direito(p_direito text) RETURNS boolean
  LANGUAGE plpgsql STABLE SET search_path = pg_catalog
AS $$
DECLARE
  v_valor numeric;
BEGIN
  EXECUTE format('SELECT f.%I FROM zavro_rh.funcionario f WHERE f.username = $1', p_direito)
     INTO v_valor USING session_user::text;
  RETURN v_valor IS NOT DISTINCT FROM 1;
END
$$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido_direitos__cancelamento() RETURNS trigger
  LANGUAGE plpgsql SET search_path = pg_catalog
AS $$
BEGIN
  IF NOT (OLD.id_link IS NOT NULL AND NEW.cartao_situacao IN ('R', 'C'))
     AND NOT zavro_ven.pkg_pedido_direitos__dispensado()
     AND NOT zavro_ven.pkg_pedido_direitos__tem_direito('cancelar_pedido') THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = 'ATENÇÃO! Usuário sem permissão para cancelar pedido! Verifique as permissões do funcionário!';
  END IF;
  RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido_direitos__liberacao_sintegra() RETURNS trigger
  LANGUAGE plpgsql SET search_path = pg_catalog
AS $$
BEGIN
  IF NOT zavro_ven.pkg_pedido_direitos__dispensado()
     AND NOT zavro_ven.pkg_pedido_direitos__tem_direito('libera_pedido_sem_sintegra')
     AND NOT EXISTS (SELECT 1 FROM zavro_ven.boletim_pedido_refaturado b
                      WHERE b.sequencial_pedido = NEW.sequencial_pedido) THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001', MESSAGE = 'Usuário sem permissão para Habilitar o Pedido';
  END IF;
  RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido_direitos__troca_empresa() RETURNS trigger
  LANGUAGE plpgsql SET search_path = pg_catalog
AS $$
DECLARE
  v_empresa numeric;
BEGIN
  IF zavro_ven.pkg_pedido_direitos__dispensado() THEN
    RETURN NEW;
  END IF;
  FOREACH v_empresa IN ARRAY ARRAY[OLD.codigo_empresa, NEW.codigo_empresa] LOOP
    IF NOT EXISTS (SELECT 1 FROM zavro.permissao_empresa p
                    WHERE p.username = session_user::text AND p.codigo_empresa = v_empresa) THEN
      RAISE EXCEPTION USING ERRCODE = 'Z0001',
        MESSAGE = format('Atenção! O usuário não tem acesso à Empresa %s.', COALESCE(v_empresa::text, ''));
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;

CREATE OR REPLACE TRIGGER pedido_cancelamento_exige_direito
  BEFORE UPDATE OF situacao ON zavro_ven.pedido
  FOR EACH ROW WHEN (NEW.situacao = 'C' AND OLD.situacao IS DISTINCT FROM 'C')
  EXECUTE FUNCTION zavro_ven.pkg_pedido_direitos__cancelamento();

CREATE OR REPLACE TRIGGER pedido_liberacao_sintegra_exige_direito
  BEFORE UPDATE OF situacao_sintegra ON zavro_ven.pedido
  FOR EACH ROW WHEN (NEW.situacao_sintegra = 'F' AND OLD.situacao_sintegra IS DISTINCT FROM 'F')
  EXECUTE FUNCTION zavro_ven.pkg_pedido_direitos__liberacao_sintegra();

CREATE OR REPLACE TRIGGER pedido_novo_liberado_sintegra_exige_direito
  BEFORE INSERT ON zavro_ven.pedido
  FOR EACH ROW WHEN (NEW.situacao_sintegra = 'F')
  EXECUTE FUNCTION zavro_ven.pkg_pedido_direitos__liberacao_sintegra();

CREATE OR REPLACE TRIGGER pedido_troca_empresa_exige_acesso
  BEFORE UPDATE OF codigo_empresa ON zavro_ven.pedido
  FOR EACH ROW WHEN (NEW.codigo_empresa IS DISTINCT FROM OLD.codigo_empresa)
  EXECUTE FUNCTION zavro_ven.pkg_pedido_direitos__troca_empresa();

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido_direitos__dispensado() TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido_direitos__tem_direito(text) TO zavro_user;
