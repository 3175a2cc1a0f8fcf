-- The program's role `varnok`, made once on each server that holds the
-- directory (varnok_mob) or a company database, by a superuser:
--
--   psql -v password='...' -d postgres -f role_varnok.sql
--
-- then database_access.sql in each of those databases. The role may do only
-- what the program does: connect, read the tables and views it reads (the
-- GRANTs beside each table) and call the import functions, which write as
-- their owner (SECURITY DEFINER). Run again, it sets the password anew and
-- undoes every setting the role may have given itself since.

SELECT 'CREATE ROLE varnok'
WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'varnok') \gexec

ALTER ROLE varnok LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT NOREPLICATION NOBYPASSRLS;

-- The password travels as the statement's text, which the server's log
-- would keep in clear (log_statement = 'ddl' below; a statement that fails,
-- a slow one, a sampled one; the statistics of pg_stat_statements). This
-- session writes none of it for the one statement; the rest of the file is
-- logged as the server's settings say.
SET log_statement = 'none';
SET log_min_error_statement = panic;
SET log_min_duration_statement = -1;
SET log_min_duration_sample = -1;
SET log_transaction_sample_rate = 0;
SET pg_stat_statements.track_utility = off;
ALTER ROLE varnok PASSWORD :'password';
RESET log_statement;
RESET log_min_error_statement;
RESET log_min_duration_statement;
RESET log_min_duration_sample;
RESET log_transaction_sample_rate;
RESET pg_stat_statements.track_utility;

-- A login role may change its own settings (ALTER ROLE varnok SET ..., also
-- IN DATABASE); the program does not depend on them: each of its sessions
-- states the settings it needs when it connects, which outrank the role's.
-- Here the role's settings are put back to the one below; the program
-- reports any other it finds (README.md, "Security").
ALTER ROLE varnok RESET ALL;
SELECT format('ALTER ROLE varnok IN DATABASE %I RESET ALL', d.datname)
  FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
 WHERE s.setrole = 'varnok'::regrole \gexec

-- Statements planned for any parameter value: a plan made for the actual
-- value would copy an import payload of hundreds of megabytes into itself
-- (sql/README.md, "plan_cache_mode"). The program sets it in its own
-- sessions; on the role it serves any other client of the role.
ALTER ROLE varnok SET plan_cache_mode = force_generic_plan;

-- Databases that every server has and the program never uses: no role
-- reaches them through PUBLIC (a superuser still does).
REVOKE ALL ON DATABASE postgres FROM PUBLIC;
REVOKE ALL ON DATABASE template1 FROM PUBLIC;
-- No temporary tables in any database of the server: the right PUBLIC has
-- by default is taken away everywhere (database_access.sql takes it in the
-- program's databases too). A database made later has it again: run this
-- file again after creating one. A role of another program that needs
-- temporary tables gets its own GRANT TEMPORARY.
SELECT format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', datname)
  FROM pg_database WHERE datallowconn \gexec

-- Auditing: what the server cannot forbid (the role changing its own
-- password or settings) is written to the server's log with who did it.
-- ALTER ROLE is a data-definition statement (log_statement = 'ddl'); each
-- connection is logged with its user and database; the log lines name the
-- session's user, database, address and program. A server that already logs
-- more (log_statement 'mod' or 'all', its own line prefix) keeps its setting.
-- Note: a password set as text (ALTER ROLE ... PASSWORD 'text') is then
-- logged with its text; set it with this file, which keeps it out of the log,
-- or with psql's \password, which sends only its SCRAM digest.
SELECT 'ALTER SYSTEM SET log_statement = ''ddl'''
 WHERE current_setting('log_statement') = 'none' \gexec
ALTER SYSTEM SET log_connections = on;
SELECT 'ALTER SYSTEM SET log_line_prefix = ''%m [%p] %q%u@%d %h %a '''
 WHERE current_setting('log_line_prefix') = '%m [%p] ' \gexec
SELECT pg_reload_conf();
