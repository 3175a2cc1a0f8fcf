-- Reading an import payload in pieces, shared by the o_ins_ccp_* functions.
--
-- A payload is one JSON array of objects, up to about a gigabyte. Read as one
-- json value it costs several copies of itself in server memory; read in
-- pieces of about a megabyte, the backend holds the payload and one copy of
-- its bytes (a bytea, where a slice costs only its length; a slice of the
-- UTF-8 text would cost a scan from its start).
--
-- Where a piece ends: at the "}" of the first `},{"` at or after the
-- piece's target size. Those four bytes also occur inside a string (a value
-- that ends with `},{`), and such a cut can never parse: the piece then ends
-- inside a string, or inside an object, and the closing bracket added to it
-- stays unmatched. A piece that does not parse is taken again up to a later
-- cut (twice as far each time), and the last piece runs to the end of the
-- payload; a piece that starts where the previous one parsed therefore
-- starts at a real boundary between two objects. Only when the rest of the
-- payload does not parse is the whole text read, inside the same call, so
-- that a payload that is no JSON array fails with the server's own message.
-- A payload without the compact separator (spaces or line breaks between
-- the objects) is one piece: read correctly, in one go.
--
-- Rows are numbered across the pieces: a piece is stored with the number of
-- rows before it, and its error messages name the payload's own row. To
-- spare counting every piece, the pieces go through with no row count; when
-- one fails, its rows before it are counted and it is read once more with
-- its true row numbers, which raises the same fault naming the right row.
--
-- `worvanta.payload_chunk_bytes` (a session setting) changes the target
-- size of a piece; the tests use it to cut small payloads.

-- The "}" of the first `},{"` at or after byte `target`, or 0 when there is none.
CREATE OR REPLACE FUNCTION ccp_payload_cut(bytes bytea, target integer)
RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    total constant integer := octet_length(bytes);
    window_bytes constant integer := 65536;
    at integer := greatest(target, 1);
    found integer;
BEGIN
    WHILE at <= total - 3 LOOP
        found := position('\x7d2c7b22'::bytea IN substring(bytes FROM at FOR window_bytes));
        IF found > 0 THEN
            RETURN at + found - 1;
        END IF;
        at := at + window_bytes - 3;  -- a separator may straddle two windows
    END LOOP;
    RETURN 0;
END $$;

-- Bytes `first` to `last` as a JSON array text: the brackets that the slice
-- lacks are added.
CREATE OR REPLACE FUNCTION ccp_payload_piece(bytes bytea, first integer, last integer)
RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
    RETURN CASE WHEN first > 1 THEN '[' ELSE '' END
        || convert_from(substring(bytes FROM first FOR last - first + 1), 'UTF8')
        || CASE WHEN last < octet_length(bytes) THEN ']' ELSE '' END;
END $$;

-- Imports into one table wait for each other, from the start of the call to
-- the end of its transaction: two payloads with keys in common, stored at
-- the same time in different orders, would otherwise each wait for a row
-- that the other holds, and one of them fail with a deadlock. Readers of the
-- table never wait. The queue is a row lock on the table's row here: no
-- role but the owner has any right on this table, so only the import
-- functions can take it (an advisory lock, a number, could be taken and
-- held by any session).
CREATE TABLE IF NOT EXISTS ccp_import_queue (
    table_name text PRIMARY KEY
);
REVOKE ALL ON TABLE ccp_import_queue FROM PUBLIC;

CREATE OR REPLACE FUNCTION ccp_queue_import(target regclass)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM FROM ccp_import_queue WHERE table_name = target::text FOR UPDATE;
    IF NOT FOUND THEN
        -- The table's first import: a second one that starts meanwhile
        -- waits here for the first's transaction, then locks the same row.
        INSERT INTO ccp_import_queue (table_name) VALUES (target::text) ON CONFLICT DO NOTHING;
        PERFORM FROM ccp_import_queue WHERE table_name = target::text FOR UPDATE;
    END IF;
END $$;

-- Names the first value of a piece that a text cannot hold although the
-- JSON is well formed: the escape \u0000 (a text holds no NUL character) or
-- half of a UTF-16 surrogate pair. Either fails the whole piece with the
-- JSON reader's words, which name neither row nor member. The members are
-- taken from each suspect row's own text: reading the row as JSON objects
-- would stop at the same escape.
CREATE OR REPLACE FUNCTION ccp_payload_check_texts(chunk json, row_offset bigint)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    nr bigint;
    row_text text;
    pair text[];
BEGIN
    FOR nr, row_text IN
        SELECT r.ordinality + row_offset, r.value::text
        FROM json_array_elements(chunk) WITH ORDINALITY AS r
        WHERE strpos(r.value::text, '\u') > 0
        ORDER BY r.ordinality
    LOOP
        -- Each string token whole, escapes included: "member":"value".
        FOR pair IN
            SELECT regexp_matches(row_text, '("(?:[^"\\]|\\.)*")\s*:\s*("(?:[^"\\]|\\.)*")', 'g')
        LOOP
            BEGIN
                PERFORM pair[2]::json #>> '{}';
            EXCEPTION
                WHEN untranslatable_character THEN
                    PERFORM ccp_fail_invalid(substr(pair[2], 2, length(pair[2]) - 2),
                                             ccp_payload_member(pair[1]), nr,
                                             'un text fara caracterul nul (\u0000)');
                WHEN invalid_text_representation THEN
                    PERFORM ccp_fail_invalid(substr(pair[2], 2, length(pair[2]) - 2),
                                             ccp_payload_member(pair[1]), nr,
                                             'un text fara jumatati de pereche surogat (\ud800-\udfff)');
            END;
        END LOOP;
    END LOOP;
END $$;

-- A member's name from its JSON string token, or the token's own text
-- between its quotes when it does not read as a text.
CREATE OR REPLACE FUNCTION ccp_payload_member(token text)
RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
    RETURN token::json #>> '{}';
EXCEPTION WHEN untranslatable_character OR invalid_text_representation THEN
    RETURN substr(token, 2, length(token) - 2);
END $$;

-- Stores a payload through `insert_chunk(json, bigint)` (stores the rows of
-- one piece, numbered from the given offset plus one, and returns how many it
-- stored); `check_chunk(json, bigint)` names the row and member of a value
-- that failed its cast. `bytes` is the payload as UTF-8 bytes, made by the
-- caller so that it is passed, not copied. Returns the rows stored.
CREATE OR REPLACE FUNCTION ccp_import_payload(payload text, bytes bytea,
                                              insert_chunk regproc, check_chunk regproc)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    total constant integer := octet_length(bytes);
    chunk_bytes constant integer :=
        greatest(coalesce(nullif(current_setting('worvanta.payload_chunk_bytes', true), '')::integer,
                          1048576), 1);
    first integer := 1;
    last integer;
    target bigint;  -- doubled while a piece does not parse
    piece json;
    firsts integer[] := '{}';
    lasts integer[] := '{}';
    stored integer := 0;
    stored_now integer;
    storing boolean := false;
    rows_before bigint := 0;
    failure text;
BEGIN
    BEGIN
        LOOP  -- at least once: an empty payload fails as the whole text does
            target := first + chunk_bytes;
            LOOP
                last := CASE WHEN target > total THEN 0 ELSE ccp_payload_cut(bytes, target::integer) END;
                IF last = 0 THEN
                    last := total;
                END IF;
                -- Written out here: through a function call, each piece
                -- costs several times more.
                BEGIN
                    piece := (CASE WHEN first > 1 THEN '[' ELSE '' END
                              || convert_from(substring(bytes FROM first FOR last - first + 1), 'UTF8')
                              || CASE WHEN last < total THEN ']' ELSE '' END)::json;
                EXCEPTION WHEN invalid_text_representation OR untranslatable_character THEN
                    piece := NULL;
                END;
                EXIT WHEN piece IS NOT NULL;
                IF last = total THEN
                    IF first > 1 THEN
                        -- Raises the server's own message for the whole text.
                        PERFORM payload::json;
                        RAISE EXCEPTION 'Textul JSON nu poate fi citit de la octetul %', first;
                    END IF;
                    piece := payload::json;
                    EXIT;
                END IF;
                target := first + 2 * (target - first);
            END LOOP;
            firsts := firsts || first;
            lasts := lasts || last;
            storing := true;
            EXECUTE format('SELECT %s($1, 0)', insert_chunk) INTO stored_now USING piece;
            storing := false;
            stored := stored + stored_now;
            first := last + 2;  -- past the "," to the next "{"
            EXIT WHEN first > total;
        END LOOP;
    EXCEPTION WHEN data_exception OR raise_exception THEN
        IF NOT storing THEN
            RAISE;
        END IF;
        -- Read the failing piece again with the rows before it counted, so
        -- that the fault names the payload's own row.
        GET STACKED DIAGNOSTICS failure = RETURNED_SQLSTATE;
        FOR i IN 1 .. cardinality(firsts) - 1 LOOP
            rows_before := rows_before
                + json_array_length(ccp_payload_piece(bytes, firsts[i], lasts[i])::json);
        END LOOP;
        IF failure = 'P0001' THEN
            EXECUTE format('SELECT %s($1, $2)', insert_chunk) USING piece, rows_before;
        ELSE
            IF failure IN ('22P05', '22P02') THEN  -- perhaps an escape that no text holds
                PERFORM ccp_payload_check_texts(piece, rows_before);
            END IF;
            -- A value passed the quick checks but not its cast: the careful
            -- checks name its row and member.
            EXECUTE format('SELECT %s($1, $2)', check_chunk) USING piece, rows_before;
        END IF;
        RAISE;
    END;
    RETURN stored;
END $$;

REVOKE ALL ON FUNCTION ccp_payload_cut(bytea, integer) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_payload_piece(bytea, integer, integer) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_import_payload(text, bytea, regproc, regproc) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_queue_import(regclass) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_payload_check_texts(json, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ccp_payload_member(text) FROM PUBLIC;
