SET client_min_messages = warning;
-- Screen preferences of the session user: one row per user and screen. The
-- client sends the ini text as bytes in the Windows-1252 code page (the
-- system's ANSI page); the column holds it as database text. The row is
-- written in the caller's transaction: the caller commits.

CREATE OR REPLACE FUNCTION zavro.grava_preferencia_usuario(p_form varchar, p_preferencia bytea)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v_texto varchar := convert_from(coalesce(p_preferencia, ''::bytea), 'WIN1252');
BEGIN
  UPDATE zavro.preferencia_usuario
     SET preferencia = v_texto
   WHERE username = session_user
     AND form = p_form;
  IF NOT FOUND THEN
    INSERT INTO zavro.preferencia_usuario (id_preferencia_usuario, username, form, preferencia)
    VALUES (nextval('zavro.sq_preferencia_usuario'), session_user, p_form, v_texto);
  END IF;
END
$$;

GRANT EXECUTE ON FUNCTION zavro.grava_preferencia_usuario(varchar, bytea) TO zavro_user;
