SELECT IDPrac, Nazwisko, Imie
FROM "KartaP.db"
WHERE Rachunek IS NULL OR TRIM(Rachunek) = ''
ORDER BY Nazwisko, Imie
