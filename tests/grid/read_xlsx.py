"""Prints a workbook's first sheet for the grid's export tests: the frozen
cell, then one JSON line per row; a cell is null or [type, value], with the
number format of a date and "bold" when its font is bold."""
import json
import sys

import openpyxl

sheet = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({"freeze": sheet.freeze_panes}))
for row in sheet.iter_rows():
    cells = []
    for cell in row:
        if cell.value is None:
            cells.append(None)
            continue
        value = cell.value.isoformat() if hasattr(cell.value, "isoformat") else cell.value
        item = [type(cell.value).__name__, value]
        if cell.is_date:
            item.append(cell.number_format)
        if cell.font is not None and cell.font.b:
            item.append("bold")
        cells.append(item)
    print(json.dumps(cells, ensure_ascii=False))
