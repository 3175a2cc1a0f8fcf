-- Variation margin settlement status: table, view and import function.
--
-- Payload member -> column: id -> file_id (the clearing house's record id,
-- kept as text; the table's own id is an identity),
-- transactionTime -> transaction_time, type -> transaction_type,
-- dfundId -> default_fund_id, time -> vm_settlement_time, the others to the
-- column of the same name.
--
-- Natural key: (file_id, transaction_time): the record's id and time; an id
-- longer than 500 characters is refused (ccp_required_key).
-- A row whose key is already stored, or appears earlier in the same payload,
-- is skipped, and so is a row whose members are all empty (a blank line of the
-- file).

CREATE TABLE IF NOT EXISTS ccp_vm_settlement_status_p (
    id                          bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    file_id                     text NOT NULL,
    transaction_time            timestamp,
    external_collateral_account varchar(20),
    collateral_account          varchar(20),
    transaction_type            varchar(3),
    member_id                   varchar(10),
    default_fund_id             varchar(10),
    amount                      double precision,
    status                      varchar(1),
    vm_settlement_time          timestamp,
    market                      varchar(2),
    debit_account               varchar(20),
    credit_account              varchar(20),
    conts_db                    text,
    conta_db                    text,
    conts_cr                    text,
    conta_cr                    text,
    data_nota_c                 date,
    data_ins_log                timestamp NOT NULL DEFAULT localtimestamp,
    CONSTRAINT ccp_vm_settlement_status_p_natural_key UNIQUE NULLS NOT DISTINCT
        (file_id, transaction_time)
);

CREATE OR REPLACE VIEW view_ccp_vm_settlement_status_p AS
SELECT id, transaction_time, external_collateral_account, collateral_account,
       transaction_type, member_id, default_fund_id, amount, status,
       vm_settlement_time, market, debit_account, credit_account, conts_db,
       conta_db, conts_cr, conta_cr, data_nota_c, data_ins_log, file_id
FROM ccp_vm_settlement_status_p;

-- Stores the rows of one piece of a payload (ccp_import_payload), numbered
-- from row_offset + 1. In plpgsql, so that the statement is planned once per
-- session, not once per piece.
CREATE OR REPLACE FUNCTION ccp_vm_settlement_status_p_insert(chunk json, row_offset bigint)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    stored integer;
BEGIN
    INSERT INTO ccp_vm_settlement_status_p (
        file_id, transaction_time, external_collateral_account,
        collateral_account, transaction_type, member_id, default_fund_id,
        amount, status, vm_settlement_time, market, debit_account,
        credit_account)
    SELECT ccp_required_key(x."id", 'id', x.ordinality + row_offset),
           ccp_timestamp(x."transactionTime", 'transactionTime', x.ordinality + row_offset),
           ccp_varchar(x."externalCollateralAccount", 20, 'externalCollateralAccount', x.ordinality + row_offset),
           ccp_varchar(x."collateralAccount", 20, 'collateralAccount', x.ordinality + row_offset),
           ccp_varchar(x."type", 3, 'type', x.ordinality + row_offset),
           ccp_varchar(x."memberId", 10, 'memberId', x.ordinality + row_offset),
           ccp_varchar(x."dfundId", 10, 'dfundId', x.ordinality + row_offset),
           ccp_float8(x."amount", 'amount', x.ordinality + row_offset),
           ccp_varchar(x."status", 1, 'status', x.ordinality + row_offset),
           ccp_timestamp(x."time", 'time', x.ordinality + row_offset),
           ccp_varchar(x."market", 2, 'market', x.ordinality + row_offset),
           ccp_varchar(x."debitAccount", 20, 'debitAccount', x.ordinality + row_offset),
           ccp_varchar(x."creditAccount", 20, 'creditAccount', x.ordinality + row_offset)
    FROM ROWS FROM (json_to_recordset(chunk) AS (
            "id" text, "transactionTime" text,
            "externalCollateralAccount" text, "collateralAccount" text,
            "type" text, "memberId" text, "dfundId" text, "amount" text,
            "status" text, "time" text, "market" text, "debitAccount" text,
            "creditAccount" text))
         WITH ORDINALITY AS x
    WHERE x."id" <> '' OR x."transactionTime" <> ''
       OR x."externalCollateralAccount" <> '' OR x."collateralAccount" <> ''
       OR x."type" <> '' OR x."memberId" <> '' OR x."dfundId" <> ''
       OR x."amount" <> '' OR x."status" <> '' OR x."time" <> ''
       OR x."market" <> '' OR x."debitAccount" <> '' OR x."creditAccount" <> ''
    ON CONFLICT ON CONSTRAINT ccp_vm_settlement_status_p_natural_key DO NOTHING;
    GET DIAGNOSTICS stored = ROW_COUNT;
    RETURN stored;
END $$;

-- The careful checks of the values that have a cast, for a piece whose
-- insert failed with a plain data error: they name the row and the member.
CREATE OR REPLACE FUNCTION ccp_vm_settlement_status_p_check(chunk json, row_offset bigint)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM ccp_checked_timestamp(x."transactionTime", 'transactionTime', x.ordinality + row_offset),
            ccp_checked_float8(x."amount", 'amount', x.ordinality + row_offset),
            ccp_checked_timestamp(x."time", 'time', x.ordinality + row_offset)
    FROM ROWS FROM (json_to_recordset(chunk) AS (
            "transactionTime" text, "amount" text, "time" text))
         WITH ORDINALITY AS x;
END $$;

CREATE OR REPLACE FUNCTION o_ins_ccp_vm_settlement_status_p(pjsonvmsettlementstatusp text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM ccp_queue_import('ccp_vm_settlement_status_p');
    RETURN ccp_import_payload(pjsonvmsettlementstatusp, convert_to(pjsonvmsettlementstatusp, 'UTF8'),
                              'ccp_vm_settlement_status_p_insert', 'ccp_vm_settlement_status_p_check');
END $$;

REVOKE ALL ON FUNCTION ccp_vm_settlement_status_p_insert(json, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_vm_settlement_status_p_check(json, bigint) FROM PUBLIC;
-- The table's row in the imports' queue (ccp_queue_import).
INSERT INTO ccp_import_queue (table_name) VALUES ('ccp_vm_settlement_status_p') ON CONFLICT DO NOTHING;
REVOKE ALL ON FUNCTION o_ins_ccp_vm_settlement_status_p(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION o_ins_ccp_vm_settlement_status_p(text) TO varnok;
GRANT SELECT ON view_ccp_vm_settlement_status_p TO varnok;
