var i: Integer;
begin
  if i > 0 then i := 1 else begin i := 2; end;
  if i = 0 then;
  case i of
    1, 2: i := 3;
    4..6: begin end;
  else
    i := 0;
  end;
  repeat
    i := i + 1;
    if i = 3 then continue;
    if i = 5 then break
  until i > 9;
  while i > 0 do i := i - 1;
  for i := 1 to 10 do ;
  for i := 10 downto 1 do exit;
  try
    i := 1
  finally
    i := 2
  end;
  try
    i := 1 div 0
  except
    i := 0
  end;
  with Form, Button do Caption := 'x'
end.
