SELECT m.MC, m.Nazwa AS Miesiac, ROUND(SUM(r.ZUSPR), 2) AS ZUS_pracownik, ROUND(SUM(r.ZUSZP), 2) AS ZUS_pracodawca,
       ROUND(SUM(r.UbZDR), 2) AS Zdrowotne
FROM "M_MC.db" m LEFT JOIN "ROK%s.db" r ON r.MCks = m.MC
GROUP BY m.MC, m.Nazwa
ORDER BY m.MC
