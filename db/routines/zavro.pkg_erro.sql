SET client_min_messages = warning;
-- ZAVRO.PKG_ERRO: the text a user reads in place of a server error. The
-- libraries pass the raw message of a failed statement (the server's primary
-- message) and show what comes back; the raw text stays available to them as
-- technical information. Texts this function does not recognise come back as
-- they are: our own validation errors (raised with SQLSTATE Z0001 in place of
-- Oracle's -20001) are already written for the user. NULL gives NULL.

CREATE OR REPLACE FUNCTION zavro.pkg_erro__mensagem_erro(p_mensagem text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$
DECLARE
  v text := p_mensagem;
  coluna text;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  -- Oracle-style user errors some callers still prefix ("ORA-20001: ...").
  v := regexp_replace(v, '^ORA-20[0-9]{3}: *', '');

  IF v LIKE 'Conexão com o banco de dados perdida%'
     OR v ~* '(server closed the connection unexpectedly|terminating connection|no connection to the server|connection to server .* failed|could not receive data from server|could not send data to server)' THEN
    RETURN 'A conexão com o banco de dados foi perdida. Feche a tela e entre no sistema novamente.';
  END IF;

  IF v ~ '^duplicate key value violates unique constraint' THEN
    RETURN 'Já existe um registro com estes dados. Verifique os valores informados.';
  END IF;
  IF v ~ '^insert or update on table .* violates foreign key constraint' THEN
    RETURN 'O registro faz referência a um cadastro que não existe. Verifique os códigos informados.';
  END IF;
  IF v ~ '^update or delete on table .* violates foreign key constraint' THEN
    RETURN 'O registro não pode ser excluído ou alterado porque outros registros dependem dele.';
  END IF;
  IF v ~ '^null value in column "[^"]+"' THEN
    coluna := upper(substring(v FROM '^null value in column "([^"]+)"'));
    RETURN 'O campo ' || coluna || ' deve ser informado.';
  END IF;
  IF v ~ 'violates check constraint' THEN
    RETURN 'Um dos valores informados não é permitido. Verifique os dados do registro.';
  END IF;
  IF v ~ '^value too long for type' THEN
    RETURN 'Um dos textos informados é maior que o tamanho permitido.';
  END IF;
  IF v ~ '^numeric field overflow' OR v ~ '(out of range for type|field value out of range)' THEN
    RETURN 'Um dos valores informados está fora dos limites permitidos.';
  END IF;
  IF v ~ '^invalid input syntax for type' THEN
    RETURN 'Um dos valores informados não está em um formato válido.';
  END IF;
  IF v ~ '^division by zero' THEN
    RETURN 'Divisão por zero no cálculo. Verifique os valores informados.';
  END IF;
  IF v ~ '^(deadlock detected|could not obtain lock|canceling statement due to lock timeout|could not serialize access)' THEN
    RETURN 'O registro está sendo alterado por outro usuário. Tente novamente em instantes.';
  END IF;
  IF v ~ '^canceling statement due to statement timeout' THEN
    RETURN 'A operação demorou demais e foi cancelada. Tente novamente.';
  END IF;
  IF v ~ '^permission denied' THEN
    RETURN 'Usuário sem permissão para esta operação.';
  END IF;
  RETURN v;
END
$$;

GRANT EXECUTE ON FUNCTION zavro.pkg_erro__mensagem_erro(text) TO zavro_user;
