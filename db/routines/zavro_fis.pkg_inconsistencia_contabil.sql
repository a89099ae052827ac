SET client_min_messages = warning;
-- ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL: the inconsistencies the online
-- accounting found in the document a user was saving.
--
-- The accounting registers each problem it finds (REGISTRA) in a statement of
-- its own and then fails the save with an error whose text holds
-- "CTB_ONLINE". The failed statement is undone, the registered problems are
-- not: the error dialog of the libraries then calls GRAVA_INCONSISTENCIA,
-- which copies them into INCONSISTENCIA_CONTABILIZACAO, lists that table, and
-- finally calls ZERA_INCONSISTENCIA and empties the table.
--
-- Both tables (db/schema/060_zavro_fis.sql) are private to the database
-- session, as ZAVRO.CLAUSULA_IN is: two users whose saves fail at the same
-- moment never see, nor delete, each other's inconsistencies.

CREATE OR REPLACE PROCEDURE zavro_fis.pkg_inconsistencia_contabil__registra(
  p_codigo_empresa numeric, p_data timestamp, p_chave text, p_especie text,
  p_documento text, p_descricao_erro text)
  LANGUAGE sql
AS $$
  INSERT INTO zavro_fis.inconsistencia_contabil_pendente
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
  VALUES (p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_descricao_erro);
$$;

CREATE OR REPLACE PROCEDURE zavro_fis.pkg_inconsistencia_contabil__grava_inconsistencia()
  LANGUAGE sql
AS $$
  INSERT INTO zavro_fis.inconsistencia_contabilizacao
    (codigo_empresa, data, chave, especie, documento, descricao, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, substr(descricao_erro, 1, 250), descricao_erro
    FROM zavro_fis.inconsistencia_contabil_pendente;
$$;

CREATE OR REPLACE PROCEDURE zavro_fis.pkg_inconsistencia_contabil__zera_inconsistencia()
  LANGUAGE sql
AS $$
  DELETE FROM zavro_fis.inconsistencia_contabil_pendente;
$$;

GRANT EXECUTE ON PROCEDURE zavro_fis.pkg_inconsistencia_contabil__registra(numeric, timestamp, text, text, text, text) TO zavro_user;
GRANT EXECUTE ON PROCEDURE zavro_fis.pkg_inconsistencia_contabil__grava_inconsistencia() TO zavro_user;
GRANT EXECUTE ON PROCEDURE zavro_fis.pkg_inconsistencia_contabil__zera_inconsistencia() TO zavro_user;
