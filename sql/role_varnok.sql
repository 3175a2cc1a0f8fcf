-- The program's role `varnok`, made once on each server that holds the
-- directory (varnok_mob) or a company database, by a superuser:
--
--   psql -v password='...' -d postgres -f role_varnok.sql
--
-- then database_access.sql in each of those databases. The role may do only
-- what the program does: connect, read the tables and views it reads (the
-- GRANTs beside each table) and call the import functions, which write as
-- their owner (SECURITY DEFINER). Run again, it sets the password anew.

SELECT 'CREATE ROLE varnok'
WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'varnok') \gexec

ALTER ROLE varnok LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT NOREPLICATION NOBYPASSRLS
    PASSWORD :'password';

-- The program's statements are planned for any parameter value: a plan made
-- for the actual value would copy an import payload of hundreds of
-- megabytes into itself (README.md, "plan_cache_mode").
ALTER ROLE varnok SET plan_cache_mode = force_generic_plan;
