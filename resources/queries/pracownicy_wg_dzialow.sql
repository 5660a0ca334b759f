SELECT d.Nazwa AS Dzial, k.Nazwisko, k.Imie, k.IDPrac
FROM "KartaP.db" k LEFT JOIN "TabDzial.db" d ON d.IdDzial = k.IdDzial
ORDER BY d.Nazwa, k.Nazwisko, k.Imie
