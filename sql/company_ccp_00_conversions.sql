-- Conversions shared by the o_ins_ccp_* import functions.
--
-- The import functions receive every value as a JSON string, written the way
-- the workstation's regional settings render it. Accepted forms:
--   numbers     "1234,5" "-1,5E-06" (decimal comma), "1234.5" "1.5E-06"
--               (decimal point), whatever the database declares: the
--               clearing house's files carry decimal points, which a
--               workstation with a decimal comma sends as written; no
--               thousands separators, no currency symbol, no NaN or
--               infinities; surrounding spaces are ignored.
--   dates       "2024-03-15" (ISO, always), or three numbers separated by
--               the same ".", "-" or "/" in the order that the company
--               database declares in its setting `worvanta.date_order`:
--               'DMY' (the default: "15.03.2024", "5/3/2024", "15-03-24"),
--               'MDY' ("3/15/2024") or 'YMD' ("2024/03/15"). Day and month
--               take one or two digits, the year four, or two for
--               1930-2029 ("29" is 2029, "30" is 1930). A date that does
--               not read in the declared order is refused, never read in
--               another; a date column also takes a date with the time
--               00:00:00.
--   date+time   a date followed by spaces and " 13:45", " 13:45:00",
--               " 13:45:00.123", or " 1:45:00 PM" / " 1:45 am" (12-hour);
--               hours 0-23, minutes and seconds 0-59. ISO
--               "2024-03-15 13:45:00" or "2024-03-15T13:45:00[.fff]" may
--               end in "Z" or an offset ("+02", "+0200", "+02:00"): the
--               time is then converted to UTC. A date alone means midnight.
--   texts       as sent, at most the column's size in characters.
-- The empty string (and a missing member) becomes null.
--
-- Each column goes through a quick SQL helper (inlined by the planner, so it
-- costs little per value) that handles the forms the program sends most.
-- Anything else goes to a careful plpgsql check that either converts it or
-- raises a message naming the data row (1-based) and the payload member. A
-- value that passes the quick shape test but still fails its cast
-- (31.02.2024, say) raises a plain data error; the import function then
-- repeats the payload's piece through the careful checks to name the row and
-- member.

-- Messages -----------------------------------------------------------------

CREATE OR REPLACE FUNCTION ccp_fail_invalid(v text, member text, nr bigint, expected text)
RETURNS text LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
    RAISE EXCEPTION 'Valoare invalida pentru "%" in randul de date %, se astepta %: "%"',
        member, nr, expected, left(v, 100);
END $$;

CREATE OR REPLACE FUNCTION ccp_fail_too_long(v text, size integer, member text, nr bigint)
RETURNS text LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
    RAISE EXCEPTION 'Valoare prea lunga pentru "%" in randul de date % (maxim % caractere): "%"',
        member, nr, size, left(v, 100);
END $$;

CREATE OR REPLACE FUNCTION ccp_fail_missing(member text, nr bigint)
RETURNS text LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
    RAISE EXCEPTION 'Lipseste valoarea pentru "%" in randul de date %', member, nr;
END $$;

-- Careful parsers: null when the text is not one of the accepted forms -----

CREATE OR REPLACE FUNCTION ccp_parse_float8(v text)
RETURNS double precision LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    t text := btrim(v);
BEGIN
    IF t !~ '^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?$' THEN
        RETURN NULL;
    END IF;
    RETURN replace(t, ',', '.')::double precision;
EXCEPTION WHEN numeric_value_out_of_range THEN
    RETURN NULL;
END $$;

-- The date order that the company database declares (DMY when none).
CREATE OR REPLACE FUNCTION ccp_date_order()
RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT coalesce(upper(nullif(btrim(current_setting('worvanta.date_order', true)), '')), 'DMY')
$$;

-- A year of four digits, or of two in the window 1930-2029; null otherwise.
CREATE OR REPLACE FUNCTION ccp_parse_year(digits text)
RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE length(digits)
        WHEN 4 THEN digits::integer
        WHEN 2 THEN digits::integer + CASE WHEN digits::integer < 30 THEN 2000 ELSE 1900 END
    END
$$;

-- Date and time of day as written, dates in `date_order` unless ISO; null
-- when the text is no accepted form.
CREATE OR REPLACE FUNCTION ccp_parse_timestamp(v text, date_order text)
RETURNS timestamp LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    t text := btrim(v);
    m text[];
    y integer;
    mo integer;
    d integer;
    hh integer := 0;
    mi integer := 0;
    ss numeric := 0;
    clock text;
    zone text;
BEGIN
    m := regexp_match(t, '^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:(?:[ ]+|T)(.*))?$');
    IF m IS NOT NULL THEN
        y := m[1]; mo := m[2]; d := m[3]; clock := m[4];
        m := regexp_match(clock, '^(.*?)(Z|[+-][0-9]{2}(?::?[0-9]{2})?)$');
        IF m IS NOT NULL THEN
            clock := m[1]; zone := m[2];
        END IF;
    ELSE
        -- The same separator twice; which number is which, the order says.
        m := regexp_match(t, '^([0-9]{1,4})([./-])([0-9]{1,2})\2([0-9]{1,4})(?:[ ]+(.*))?$');
        IF m IS NULL THEN
            RETURN NULL;
        END IF;
        clock := m[5];
        CASE date_order
            WHEN 'DMY' THEN
                IF length(m[1]) > 2 THEN RETURN NULL; END IF;
                d := m[1]; mo := m[3]; y := ccp_parse_year(m[4]);
            WHEN 'MDY' THEN
                IF length(m[1]) > 2 THEN RETURN NULL; END IF;
                mo := m[1]; d := m[3]; y := ccp_parse_year(m[4]);
            WHEN 'YMD' THEN
                IF length(m[4]) > 2 THEN RETURN NULL; END IF;
                y := ccp_parse_year(m[1]); mo := m[3]; d := m[4];
            ELSE
                RETURN NULL;
        END CASE;
        IF y IS NULL THEN
            RETURN NULL;
        END IF;
    END IF;
    IF y < 1 OR mo NOT BETWEEN 1 AND 12 OR d NOT BETWEEN 1 AND 31 THEN
        RETURN NULL;
    END IF;
    IF clock IS NOT NULL THEN
        m := regexp_match(clock,
            '^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}(?:\.[0-9]{1,6})?))?(?:[ ]?([AaPp][Mm]))?$');
        IF m IS NULL THEN
            RETURN NULL;
        END IF;
        hh := m[1]; mi := m[2]; ss := coalesce(m[3], '0');
        IF m[4] IS NOT NULL THEN
            IF hh NOT BETWEEN 1 AND 12 THEN
                RETURN NULL;
            END IF;
            hh := hh % 12 + CASE WHEN upper(m[4]) = 'PM' THEN 12 ELSE 0 END;
        END IF;
        -- No 24:00 and no leap second: either would move the value on.
        IF hh > 23 OR mi > 59 OR ss >= 60 THEN
            RETURN NULL;
        END IF;
    END IF;
    IF zone IS NOT NULL THEN
        RETURN (make_timestamptz(y, mo, d, hh, mi, ss::double precision,
                                 CASE WHEN zone = 'Z' THEN 'UTC' ELSE zone END)
                AT TIME ZONE 'UTC');
    END IF;
    RETURN make_timestamp(y, mo, d, hh, mi, ss::double precision);
EXCEPTION WHEN datetime_field_overflow OR invalid_parameter_value
          OR invalid_datetime_format THEN
    RETURN NULL;  -- 31.02.2024 and the like
END $$;

-- The declared date order, refused when the database declares no known one.
CREATE OR REPLACE FUNCTION ccp_checked_date_order()
RETURNS text LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    date_order constant text := ccp_date_order();
BEGIN
    IF date_order NOT IN ('DMY', 'MDY', 'YMD') THEN
        RAISE EXCEPTION 'Ordinea datelor declarata de baza de date (worvanta.date_order) este necunoscuta: "%"; se accepta DMY, MDY sau YMD',
            current_setting('worvanta.date_order', true);
    END IF;
    RETURN date_order;
END $$;

-- Careful checks: convert or raise the message naming row and member -------

CREATE OR REPLACE FUNCTION ccp_checked_float8(v text, member text, nr bigint)
RETURNS double precision LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    r double precision;
BEGIN
    IF v IS NULL OR v = '' THEN
        RETURN NULL;
    END IF;
    r := ccp_parse_float8(v);
    IF r IS NULL THEN
        PERFORM ccp_fail_invalid(v, member, nr, 'un numar');
    END IF;
    RETURN r;
END $$;

CREATE OR REPLACE FUNCTION ccp_checked_timestamp(v text, member text, nr bigint)
RETURNS timestamp LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    r timestamp;
BEGIN
    IF v IS NULL OR v = '' THEN
        RETURN NULL;
    END IF;
    r := ccp_parse_timestamp(v, ccp_checked_date_order());
    IF r IS NULL THEN
        PERFORM ccp_fail_invalid(v, member, nr, 'o data si ora');
    END IF;
    RETURN r;
END $$;

CREATE OR REPLACE FUNCTION ccp_checked_date(v text, member text, nr bigint)
RETURNS date LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    r timestamp;
BEGIN
    IF v IS NULL OR v = '' THEN
        RETURN NULL;
    END IF;
    r := ccp_parse_timestamp(v, ccp_checked_date_order());
    -- A time of day other than midnight would be lost in a date column.
    IF r IS NULL OR r::time <> time '00:00' THEN
        PERFORM ccp_fail_invalid(v, member, nr, 'o data');
    END IF;
    RETURN r::date;
END $$;

-- Quick helpers, inlined into the import statements ------------------------
-- They must stay single-expression SQL functions, STABLE and not STRICT, so
-- that the planner inlines them.

CREATE OR REPLACE FUNCTION ccp_float8(v text, member text, nr bigint)
RETURNS double precision LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN v IS NULL OR v = '' THEN NULL
        WHEN v !~ '[^0-9.,eE+-]' THEN replace(v, ',', '.')::double precision
        ELSE ccp_checked_float8(v, member, nr)
    END
$$;

-- Only the shapes written with every digit in place (translate() gives the
-- shape; one separator picks the branch first, so that most values are
-- translated once). Day-first and month-first dates only where the database
-- declares that order, and times only within 00:00:00-23:59:59 (a cast would
-- take 24:00 and a 60th second, moving the value on). Both go through
-- make_date(), which refuses day 00, month 00 and year 0000; to_date() would
-- read them as the 1st, January and 1 BC. Month-first dates ("3/15/2024")
-- take one or two digits for month and day, so one anchored pattern tells
-- their shape; their times are 24-hour ones or 12-hour ones, hours 1-12
-- with AM or PM, which time_in reads.
CREATE OR REPLACE FUNCTION ccp_date(v text, member text, nr bigint)
RETURNS date LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN v IS NULL OR v = '' THEN NULL
        WHEN substr(v, 5, 1) = '-' AND translate(v, '123456789', '000000000') = '0000-00-00'
            THEN v::date
        WHEN substr(v, 3, 1) = '.' AND translate(v, '123456789', '000000000') = '00.00.0000'
             AND ccp_date_order() = 'DMY'
            THEN make_date(substr(v, 7, 4)::integer, substr(v, 4, 2)::integer, left(v, 2)::integer)
        WHEN ccp_date_order() = 'MDY' AND v ~ '^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}$'
            THEN make_date(split_part(v, '/', 3)::integer, split_part(v, '/', 1)::integer,
                           split_part(v, '/', 2)::integer)
        ELSE ccp_checked_date(v, member, nr)
    END
$$;

CREATE OR REPLACE FUNCTION ccp_timestamp(v text, member text, nr bigint)
RETURNS timestamp LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN v IS NULL OR v = '' THEN NULL
        WHEN substr(v, 5, 1) = '-' THEN
            CASE
                WHEN translate(v, '123456789', '000000000') IN ('0000-00-00 00:00:00', '0000-00-00')
                     AND (length(v) = 10 OR (substr(v, 12, 2) COLLATE "C" <= '23'
                                             AND substr(v, 15, 1) COLLATE "C" <= '5'
                                             AND substr(v, 18, 1) COLLATE "C" <= '5'))
                    THEN v::timestamp
                ELSE ccp_checked_timestamp(v, member, nr)
            END
        WHEN substr(v, 3, 1) = '.' AND ccp_date_order() = 'DMY' THEN
            CASE
                WHEN translate(v, '123456789', '000000000') = '00.00.0000 00:00:00'
                     AND substr(v, 12, 2) COLLATE "C" <= '23' AND substr(v, 15, 1) COLLATE "C" <= '5'
                     AND substr(v, 18, 1) COLLATE "C" <= '5'
                    THEN make_date(substr(v, 7, 4)::integer, substr(v, 4, 2)::integer, left(v, 2)::integer)
                         + substr(v, 12)::time
                WHEN translate(v, '123456789', '000000000') = '00.00.0000'
                    THEN make_date(substr(v, 7, 4)::integer, substr(v, 4, 2)::integer, left(v, 2)::integer)
                         ::timestamp
                ELSE ccp_checked_timestamp(v, member, nr)
            END
        WHEN ccp_date_order() = 'MDY'
             AND v ~ ('^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}'
                      '( ((0?[1-9]|1[0-2]):[0-5][0-9]:[0-5][0-9] [AaPp][Mm]|([01]?[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]))?$')
            THEN make_date(left(split_part(v, '/', 3), 4)::integer, split_part(v, '/', 1)::integer,
                           split_part(v, '/', 2)::integer)
                 + CASE WHEN strpos(v, ' ') > 0 THEN substr(v, strpos(v, ' ') + 1)::time
                        ELSE time '00:00' END
        ELSE ccp_checked_timestamp(v, member, nr)
    END
$$;

CREATE OR REPLACE FUNCTION ccp_varchar(v text, size integer, member text, nr bigint)
RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN v IS NULL OR v = '' THEN NULL
        WHEN octet_length(v) <= size OR length(v) <= size THEN v
        ELSE ccp_fail_too_long(v, size, member, nr)
    END
$$;


CREATE OR REPLACE FUNCTION ccp_required_date(v text, member text, nr bigint)
RETURNS date LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN v IS NULL OR v = '' THEN ccp_fail_missing(member, nr)::date
        ELSE ccp_date(v, member, nr)
    END
$$;

CREATE OR REPLACE FUNCTION ccp_required_varchar(v text, size integer, member text, nr bigint)
RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN v IS NULL OR v = '' THEN ccp_fail_missing(member, nr)
        ELSE ccp_varchar(v, size, member, nr)
    END
$$;

-- A text column of a natural key: required, and at most 500 characters, so
-- that every key fits in its unique index (an index entry holds at most 2704
-- bytes; 500 characters take at most 2000), and a value too long is named
-- before the insert rather than by the index.
CREATE OR REPLACE FUNCTION ccp_required_key(v text, member text, nr bigint)
RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT ccp_required_varchar(v, 500, member, nr)
$$;


-- Only the import functions (which run as their owner) call these.
REVOKE ALL ON FUNCTION ccp_fail_invalid(text, text, bigint, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_fail_too_long(text, integer, text, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_fail_missing(text, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_parse_float8(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_date_order() FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_parse_year(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_parse_timestamp(text, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_checked_date_order() FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_checked_float8(text, text, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_checked_timestamp(text, text, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_checked_date(text, text, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_float8(text, text, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_date(text, text, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_timestamp(text, text, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_varchar(text, integer, text, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_required_date(text, text, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_required_varchar(text, integer, text, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_required_key(text, text, bigint) FROM PUBLIC;
