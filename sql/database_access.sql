-- Who may connect to this database and make temporary tables in it: the
-- program's role `varnok` may connect, and nothing more at this level;
-- every role (PUBLIC) loses the connect and temporary-table rights it has by
-- default. Run in each database the program reads (the directory varnok_mob
-- and each company database) after role_varnok.sql, by a superuser or the
-- database's owner:
--
--   psql -d company_db -f database_access.sql
--
-- Any other role that connects here through PUBLIC needs its own GRANT
-- CONNECT afterwards.

SELECT format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database()) \gexec
SELECT format('GRANT CONNECT ON DATABASE %I TO varnok', current_database()) \gexec
