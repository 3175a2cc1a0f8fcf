-- Variation margin performance, aggregated: table, view and import function.
--
-- Payload member -> column: callDate -> call_date, type -> transaction_type,
-- dfundId -> default_fund_id, time -> vms_time, amount and market to the
-- columns of the same name. callDate, dfundId and market are required.
--
-- Natural key: (call_date, default_fund_id, market, transaction_type, vms_time).
-- A row whose key is already stored, or appears earlier in the same payload,
-- is skipped, and so is a row whose members are all empty (a blank line of the
-- file).

CREATE TABLE IF NOT EXISTS ccp_vms_performance_agregat (
    id               bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    call_date        date NOT NULL,
    transaction_type varchar(3),
    default_fund_id  varchar(10) NOT NULL,
    amount           double precision,
    vms_time         timestamp,
    market           varchar(2) NOT NULL,
    conts_db         text,
    conta_db         text,
    conts_cr         text,
    conta_cr         text,
    data_nota_c      date,
    data_ins_log     timestamp NOT NULL DEFAULT localtimestamp,
    CONSTRAINT ccp_vms_performance_agregat_natural_key UNIQUE NULLS NOT DISTINCT
        (call_date, default_fund_id, market, transaction_type, vms_time)
);

CREATE OR REPLACE VIEW view_ccp_vms_performance_agregat AS
SELECT call_date, transaction_type, default_fund_id, amount, vms_time, market,
       conts_db, conta_db, conts_cr, conta_cr, data_nota_c, data_ins_log
FROM ccp_vms_performance_agregat;

-- Stores the rows of one piece of a payload (ccp_import_payload), numbered
-- from row_offset + 1. In plpgsql, so that the statement is planned once per
-- session, not once per piece.
CREATE OR REPLACE FUNCTION ccp_vms_performance_agregat_insert(chunk json, row_offset bigint)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    stored integer;
BEGIN
    INSERT INTO ccp_vms_performance_agregat (
        call_date, transaction_type, default_fund_id, amount, vms_time, market)
    SELECT ccp_required_date(x."callDate", 'callDate', x.ordinality + row_offset),
           ccp_varchar(x."type", 3, 'type', x.ordinality + row_offset),
           ccp_required_varchar(x."dfundId", 10, 'dfundId', x.ordinality + row_offset),
           ccp_float8(x."amount", 'amount', x.ordinality + row_offset),
           ccp_timestamp(x."time", 'time', x.ordinality + row_offset),
           ccp_required_varchar(x."market", 2, 'market', x.ordinality + row_offset)
    FROM ROWS FROM (json_to_recordset(chunk) AS (
            "callDate" text, "type" text, "dfundId" text, "amount" text,
            "time" text, "market" text))
         WITH ORDINALITY AS x
    WHERE x."callDate" <> '' OR x."type" <> '' OR x."dfundId" <> ''
       OR x."amount" <> '' OR x."time" <> '' OR x."market" <> ''
    ON CONFLICT ON CONSTRAINT ccp_vms_performance_agregat_natural_key DO NOTHING;
    GET DIAGNOSTICS stored = ROW_COUNT;
    RETURN stored;
END $$;

-- The careful checks of the values that have a cast, for a piece whose
-- insert failed with a plain data error: they name the row and the member.
CREATE OR REPLACE FUNCTION ccp_vms_performance_agregat_check(chunk json, row_offset bigint)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM ccp_checked_date(x."callDate", 'callDate', x.ordinality + row_offset),
            ccp_checked_float8(x."amount", 'amount', x.ordinality + row_offset),
            ccp_checked_timestamp(x."time", 'time', x.ordinality + row_offset)
    FROM ROWS FROM (json_to_recordset(chunk) AS (
            "callDate" text, "amount" text, "time" text))
         WITH ORDINALITY AS x;
END $$;

CREATE OR REPLACE FUNCTION o_ins_ccp_vms_performance_agregat(pjsonvmsperformanceagregat text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM ccp_queue_import('ccp_vms_performance_agregat');
    RETURN ccp_import_payload(pjsonvmsperformanceagregat, convert_to(pjsonvmsperformanceagregat, 'UTF8'),
                              'ccp_vms_performance_agregat_insert', 'ccp_vms_performance_agregat_check');
END $$;

REVOKE ALL ON FUNCTION ccp_vms_performance_agregat_insert(json, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_vms_performance_agregat_check(json, bigint) FROM PUBLIC;
-- The table's row in the imports' queue (ccp_queue_import).
INSERT INTO ccp_import_queue (table_name) VALUES ('ccp_vms_performance_agregat') ON CONFLICT DO NOTHING;
REVOKE ALL ON FUNCTION o_ins_ccp_vms_performance_agregat(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION o_ins_ccp_vms_performance_agregat(text) TO varnok;
GRANT SELECT ON view_ccp_vms_performance_agregat TO varnok;
