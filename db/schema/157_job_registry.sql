SET client_min_messages = warning;
-- Server jobs: the routines the ERP runs periodically (the automatic stock
-- update among them), each run at will through zavro.pkg_job__executa. A job
-- names the routine it runs (a function without arguments) and keeps the
-- moment of its last successful run; "what" is the job's text as the screens
-- look it up.

CREATE TABLE IF NOT EXISTS zavro.job (
  job numeric NOT NULL,
  PRIMARY KEY (job)
);
ALTER TABLE zavro.job
  ADD COLUMN IF NOT EXISTS what varchar NOT NULL,
  ADD COLUMN IF NOT EXISTS rotina regprocedure NOT NULL,
  ADD COLUMN IF NOT EXISTS last_date timestamp(0);
