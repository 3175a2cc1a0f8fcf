-- A company database whose workstations write dates month first: its import
-- functions read "3/15/2024" as 15 March and refuse "15.03.2024". No login.
DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET worvanta.date_order = %L', current_database(), 'MDY');
END $$;
