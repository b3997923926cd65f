program p;
begin
end.
