SELECT s.Symbol, s.Nazwa, ROUND(SUM(p.KwotaC), 2) AS Kwota
FROM "PL%s.db" p JOIN "SKLADNIK.db" s ON s.IDSkladnik = p.IDSKLADNIK
GROUP BY s.Symbol, s.Nazwa
ORDER BY s.Symbol
