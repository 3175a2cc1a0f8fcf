-- Cash calls for the default fund (DEF) and final settlement (EFS): table, view and import function.
--
-- Payload member -> column: id -> file_id (the clearing house's record id,
-- kept as text; the table's own id is an identity),
-- transactionTime -> transaction_time, type -> transaction_type,
-- reference -> transaction_reference, defaultFounds -> default_fund_id,
-- the others to the column of the same name. The account holds up to 34
-- characters, the longest IBAN (a Romanian IBAN has 24).
--
-- Natural key: (file_id, transaction_time): the record's id and time; an id
-- longer than 500 characters is refused (ccp_required_key).
-- A row whose key is already stored, or appears earlier in the same payload,
-- is skipped, and so is a row whose members are all empty (a blank line of the
-- file).

CREATE TABLE IF NOT EXISTS ccp_cash_call_def_efs (
    id                    bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    file_id               text NOT NULL,
    transaction_time      timestamp,
    account               varchar(34),
    bic                   varchar(11),
    transaction_type      varchar(3),
    member_id             varchar(10),
    amount                double precision,
    status                varchar(1),
    transaction_reference varchar(100),
    default_fund_id       varchar(10),
    market                varchar(2),
    conts_db              text,
    conta_db              text,
    conts_cr              text,
    conta_cr              text,
    data_nota_c           date,
    data_ins_log          timestamp NOT NULL DEFAULT localtimestamp,
    CONSTRAINT ccp_cash_call_def_efs_natural_key UNIQUE NULLS NOT DISTINCT
        (file_id, transaction_time)
);

CREATE OR REPLACE VIEW view_ccp_cash_call_def_efs AS
SELECT id, transaction_time, account, bic, transaction_type, member_id,
       amount, status, transaction_reference, default_fund_id, market,
       conts_db, conta_db, conts_cr, conta_cr, data_nota_c, data_ins_log,
       file_id
FROM ccp_cash_call_def_efs;

-- Stores the rows of one piece of a payload (ccp_import_payload), numbered
-- from row_offset + 1. In plpgsql, so that the statement is planned once per
-- session, not once per piece.
CREATE OR REPLACE FUNCTION ccp_cash_call_def_efs_insert(chunk json, row_offset bigint)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    stored integer;
BEGIN
    INSERT INTO ccp_cash_call_def_efs (
        file_id, transaction_time, account, bic, transaction_type, member_id,
        amount, status, transaction_reference, default_fund_id, market)
    SELECT ccp_required_key(x."id", 'id', x.ordinality + row_offset),
           ccp_timestamp(x."transactionTime", 'transactionTime', x.ordinality + row_offset),
           ccp_varchar(x."account", 34, 'account', x.ordinality + row_offset),
           ccp_varchar(x."bic", 11, 'bic', x.ordinality + row_offset),
           ccp_varchar(x."type", 3, 'type', x.ordinality + row_offset),
           ccp_varchar(x."memberId", 10, 'memberId', x.ordinality + row_offset),
           ccp_float8(x."amount", 'amount', x.ordinality + row_offset),
           ccp_varchar(x."status", 1, 'status', x.ordinality + row_offset),
           ccp_varchar(x."reference", 100, 'reference', x.ordinality + row_offset),
           ccp_varchar(x."defaultFounds", 10, 'defaultFounds', x.ordinality + row_offset),
           ccp_varchar(x."market", 2, 'market', x.ordinality + row_offset)
    FROM ROWS FROM (json_to_recordset(chunk) AS (
            "id" text, "transactionTime" text, "account" text, "bic" text,
            "type" text, "memberId" text, "amount" text, "status" text,
            "reference" text, "defaultFounds" text, "market" text))
         WITH ORDINALITY AS x
    WHERE x."id" <> '' OR x."transactionTime" <> '' OR x."account" <> ''
       OR x."bic" <> '' OR x."type" <> '' OR x."memberId" <> ''
       OR x."amount" <> '' OR x."status" <> '' OR x."reference" <> ''
       OR x."defaultFounds" <> '' OR x."market" <> ''
    ON CONFLICT ON CONSTRAINT ccp_cash_call_def_efs_natural_key DO NOTHING;
    GET DIAGNOSTICS stored = ROW_COUNT;
    RETURN stored;
END $$;

-- The careful checks of the values that have a cast, for a piece whose
-- insert failed with a plain data error: they name the row and the member.
CREATE OR REPLACE FUNCTION ccp_cash_call_def_efs_check(chunk json, row_offset bigint)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM ccp_checked_timestamp(x."transactionTime", 'transactionTime', x.ordinality + row_offset),
            ccp_checked_float8(x."amount", 'amount', x.ordinality + row_offset)
    FROM ROWS FROM (json_to_recordset(chunk) AS (
            "transactionTime" text, "amount" text))
         WITH ORDINALITY AS x;
END $$;

CREATE OR REPLACE FUNCTION o_ins_ccp_cash_call_def_efs(pjsoncashcalldefefs text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM ccp_queue_import('ccp_cash_call_def_efs');
    RETURN ccp_import_payload(pjsoncashcalldefefs, convert_to(pjsoncashcalldefefs, 'UTF8'),
                              'ccp_cash_call_def_efs_insert', 'ccp_cash_call_def_efs_check');
END $$;

REVOKE ALL ON FUNCTION ccp_cash_call_def_efs_insert(json, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_cash_call_def_efs_check(json, bigint) FROM PUBLIC;
-- The table's row in the imports' queue (ccp_queue_import).
INSERT INTO ccp_import_queue (table_name) VALUES ('ccp_cash_call_def_efs') ON CONFLICT DO NOTHING;
REVOKE ALL ON FUNCTION o_ins_ccp_cash_call_def_efs(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION o_ins_ccp_cash_call_def_efs(text) TO varnok;
GRANT SELECT ON view_ccp_cash_call_def_efs TO varnok;
