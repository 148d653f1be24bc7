#!/usr/bin/env python3
"""Peak memory of the server over one validation and one import of a large return.

Starts the server on a new SQLite file with the demonstration data and one open payable
for each line, sends ValidaArqCNAB with ROWS lines paying them and ImportaCNAB with the
working set it answers, and prints the server's peak resident memory (VmHWM). With two
servers, prints both and their ratio.

  bench/import_memory.py SERVER [BASELINE_SERVER] [--rows N]
"""
import argparse
import json
import os
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.request

PATH = "/PAG00200.rdmRetornoCNAB/"
PASSWORD = "bench-senha-1"


def field(name, kind, size):
    return {"name": name, "kind": kind, "size": size}


def packet(fields, rows):
    return {"format": "cnab-recordset", "version": 1, "fields": fields, "rows": rows}


def working_set(rows):
    fields = [field("CDLINHA", "string", 10), field("DTPAGAMENTO", "datetime", 0), field("VRPAGO", "float", 0),
              field("VRACRESCIMO", "float", 0), field("VRDESCONTO", "float", 0), field("CDFILIAL", "string", 4),
              field("NRLANBOLPAG", "string", 10), field("IDSITUCNABP", "string", 2),
              field("OCORRENCIA", "string", 100), field("PSOCORR", "string", 2), field("BOLETO", "string", 10),
              field("SITUACAO", "string", 2)]
    return packet(fields, [[str(i + 2).rjust(10, "0"), 45100.0, 100.0, 0.0, 0.0, "0001",
                            str(900000 + i).rjust(10, "0"), "90", "BW", "2", "BOLETO", None]
                           for i in range(rows)])


def msg():
    return packet([field("CDMESSAGE", "string", 50), field("DSMESSAGE", "string", 200)],
                  [["Msg_Baixa", "Baixa realizada via importação CNAB. Retorno nº %s"]])


def dados():
    return packet([field("CDEMPRESA", "string", 2), field("CDOPERADOR", "string", 12), field("CDBANCO", "string", 3),
                   field("DTLANCAMENTO", "datetime", 0), field("CDFILIAL", "string", 4),
                   field("DSARQCNABPAG", "string", 250)],
                  [["01", "DEMO", "237", 45100.5, "0001", "BENCH.RET"]])


def seed_payables(path, rows):
    """One open payable of company 01 at Bradesco per line, copied from a demonstration one."""
    con = sqlite3.connect(path)
    cols = [r[1] for r in con.execute("PRAGMA table_info(BOLETPAGAR)")]
    model = con.execute("SELECT B.* FROM BOLETPAGAR B JOIN CONTCORR C ON C.CDREDUCONT = B.CDREDUCONT"
                        " WHERE C.CDBANCO = '237' AND B.CDEMPRESA = '01' AND B.CDFILIAL = '0001'"
                        " AND B.NRREMESSA IS NOT NULL LIMIT 1").fetchone()
    base = dict(zip(cols, model))
    base.update(VRNOMINAL=100.0, VRFINALBPAG=100.0)
    batch = []
    for i in range(rows):
        row = dict(base, NRLANBOLPAG=str(900000 + i).rjust(10, "0"), NRCODBARRA="2379" + str(i).rjust(40, "0"))
        batch.append([row[c] for c in cols])
    con.executemany(f"INSERT INTO BOLETPAGAR VALUES ({','.join('?' * len(cols))})", batch)
    con.commit()
    con.close()


def call(port, method, args, token=None):
    req = urllib.request.Request(f"http://127.0.0.1:{port}{PATH}{method}", data=json.dumps({"args": args}).encode(),
                                 headers={"Content-Type": "application/json"})
    if token:
        req.add_header("Authorization", "Bearer " + token)
    try:
        with urllib.request.urlopen(req, timeout=600) as r:
            return json.loads(r.read())
    except urllib.error.HTTPError as e:
        return json.loads(e.read())


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(server, rows):
    with tempfile.TemporaryDirectory() as tmp:
        db = f"sqlite:{tmp}/bench.db"
        env = dict(os.environ, CNAB_DEMO_PASSWORD=PASSWORD)
        subprocess.run([server, "--db", db, "--init-demo", "--init-only"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        seed_payables(f"{tmp}/bench.db", rows)
        port = free_port()
        proc = subprocess.Popen([server, "--db", db, "--listen", "127.0.0.1", "--port", str(port)], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            for _ in range(200):
                try:
                    login = call(port, "Login", ["DEMO", PASSWORD])
                    break
                except OSError:
                    time.sleep(0.05)
            token = login["result"]["token"]
            idle = peak_kb(proc.pid)
            valid = call(port, "ValidaArqCNAB", ["01", "237", working_set(rows), packet([], []), msg()], token)
            if not valid.get("result", {}).get("ok"):
                sys.exit(f"ValidaArqCNAB: {str(valid)[:300]}")
            validated = peak_kb(proc.pid)
            ws, occ = valid["result"]["result"]
            sit = [f["name"] for f in ws["fields"]].index("SITUACAO")
            accepted = sum(1 for r in ws["rows"] if r[sit] == "S")
            del valid
            imported = call(port, "ImportaCNAB", [ws, occ, dados(), msg()], token)
            if not imported.get("result", {}).get("ok"):
                print(f"  (ImportaCNAB answered {str(imported)[:200]})", file=sys.stderr)
            return idle, validated, peak_kb(proc.pid), accepted
        finally:
            proc.terminate()
            proc.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("server")
    ap.add_argument("baseline", nargs="?")
    ap.add_argument("--rows", type=int, default=100000)
    a = ap.parse_args()
    results = []
    for name, server in (("this", a.server), ("baseline", a.baseline)):
        if not server:
            continue
        idle, validated, peak, accepted = measure(server, a.rows)
        results.append(peak)
        print(f"{name:9} peak {peak / 1024:8.1f} MB (idle {idle / 1024:.1f} MB, after the validation "
              f"{validated / 1024:.1f} MB), {a.rows} rows validated, {accepted} accepted and imported")
    if len(results) == 2:
        print(f"peak ratio this/baseline: {results[0] / results[1]:.2f}")


if __name__ == "__main__":
    main()
